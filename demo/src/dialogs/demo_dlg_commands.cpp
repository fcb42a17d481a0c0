// The device commands of the main dialog: carrier frequencies, the active carrier, the
// signal switches and the reset. Each sends one library command and then shows the new
// status; a toggle decides from the status the last refresh read, never from the look of
// its control.
#include "demo_dlg.h"
#include "resource.h"
#include "text/c_format.h"
#include "text/c_scan.h"
#include "ui/resources.h"
#include "ui/tick_slider.h"

namespace {

// Slider positions are tenths of a MHz.
constexpr double kSliderStepMHz = 0.1;

}  // namespace

void CDemoDlg::OnSetFreqA() {
  SendFrequency(KT_FREQ_A, IDC_EDIT_FREQ_A, m_dFreqA);
}

void CDemoDlg::OnSetFreqB() {
  SendFrequency(KT_FREQ_B, IDC_EDIT_FREQ_B, m_dFreqB);
}

// The number at the start of the edit field becomes the field's value; text that does not
// begin with a number leaves the value as it was, and that value is sent. The library
// checks the range.
void CDemoDlg::SendFrequency(enmKT_switches carrier, int editId, double& field) {
  if (const std::optional<double> typed = ScanDouble(GetDlgItemText(editId))) {
    field = *typed;
  }
  const double mhz = field;
  RunCommand([carrier, mhz] { return KT_SetFreq(carrier, mhz); });
}

// The sliders only prepare a frequency in the edit field beside them; the set buttons send
// it. They follow what the user does with them (keys, clicks, wheel, dragging the thumb),
// not the positions that the status refresh gives them.
void CDemoDlg::BindFrequencySliders() {
  const auto follow = [this](CTickSlider* slider, int editId) {
    const auto show = [this, slider, editId] {
      SetDlgItemText(editId, FormatFixed(slider->sliderPosition() * kSliderStepMHz, 1));
    };
    connect(slider, &QAbstractSlider::actionTriggered, this, show);
    connect(slider, &QAbstractSlider::sliderMoved, this, show);
    connect(slider, &QAbstractSlider::sliderReleased, this, show);
  };
  follow(m_sliderFreqA, IDC_EDIT_FREQ_A);
  follow(m_sliderFreqB, IDC_EDIT_FREQ_B);
}

// Both radio buttons toggle between the carriers: A switched on or B switched off makes A
// the active one. An unknown carrier becomes A.
void CDemoDlg::OnFreqA() {
  SendSwitch(KT_FREQ_A, m_state.freq != 1);
}

void CDemoDlg::OnFreqB() {
  SendSwitch(KT_FREQ_B, m_state.freq == 1);
}

// A signal that is on is switched off; one that is off or unknown is switched on. The push
// buttons of the ARI identifications share these handlers with their check boxes.
void CDemoDlg::OnSk() {
  SendSwitch(KT_SK, m_state.sk != 1);
}

void CDemoDlg::OnBk() {
  SendSwitch(KT_BK, m_state.bk != 1);
}

void CDemoDlg::OnDk() {
  SendSwitch(KT_DK, m_state.dk != 1);
}

void CDemoDlg::OnPilot() {
  SendSwitch(KT_PILOT, m_state.pilot != 1);
}

void CDemoDlg::OnStereo() {
  SendSwitch(KT_STEREO, m_state.stereo != 1);
}

void CDemoDlg::OnSt1l() {
  SendSwitch(KT_ST1L, m_state.st1l != 1);
}

void CDemoDlg::OnSt1r() {
  SendSwitch(KT_ST1R, m_state.st1r != 1);
}

void CDemoDlg::OnSt2l() {
  SendSwitch(KT_ST2L, m_state.st2l != 1);
}

void CDemoDlg::OnSt2r() {
  SendSwitch(KT_ST2R, m_state.st2r != 1);
}

void CDemoDlg::SendSwitch(enmKT_switches which, bool on) {
  RunCommand([which, on] { return KT_SetSwitch(which, on); });
}

// The reset loses the generator's programs and frequencies, so the user confirms it first.
void CDemoDlg::OnReset() {
  if (MessageBox(res::LoadString(IDS_RESET_CONFIRM), CUserPrompts::Icon::Warning,
                 CUserPrompts::Buttons::OkCancel) != CUserPrompts::Answer::Ok) {
    return;
  }
  RunCommand([] { return KT_Reset(); });
}
