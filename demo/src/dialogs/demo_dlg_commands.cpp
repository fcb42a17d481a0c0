// The device commands of the main dialog: carrier frequencies, the active carrier, the
// signal switches, the reset, selecting and deleting slots and the slot list. Each sends one
// library command and then shows the new status; a toggle decides from the status the last
// refresh read, never from the look of its control.
#include "demo_dlg.h"
#include "slot_list_dlg.h"
#include "text/c_format.h"
#include "text/c_scan.h"
#include "text/windows1252.h"
#include "ui/pointer.h"
#include "ui/resources.h"
#include "ui/tick_slider.h"

int CDemoDlg::CallBusy(const std::function<int()>& call) {
  SetPointer(m_hCursorBusy);
  const int result = call();
  SetPointer(m_hCursorNormal);
  return result;
}

void CDemoDlg::RunCommand(const std::function<int()>& call) {
  const int result = CallBusy(call);
  if (result == 0) {
    RefreshStatus(true);
  } else {
    ShowLibraryError(result);
  }
}

void CDemoDlg::ShowLibraryError(int code) {
  // Language 0 keeps the language chosen at start; the texts are Windows-1252.
  MessageBox(DecodeWindows1252(KT_ErrorMsg(code, 0)));
}

CUserPrompts::Answer CDemoDlg::MessageBox(const QString& text, CUserPrompts::Icon icon,
                                          CUserPrompts::Buttons buttons) {
  return m_pPrompts->MessageBox(this, text, m_strTitle, icon, buttons);
}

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
      SetDlgItemText(
          editId,
          FormatFixed(static_cast<double>(slider->sliderPosition()) / CDemoDlg::kTenthsPerMHz, 1));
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

// A signal that is on is switched off; one that is off or unknown is switched on.
void CDemoDlg::OnSignal(const SignalControl& signal) {
  SendSwitch(signal.selector, m_state.*signal.member != 1);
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

void CDemoDlg::SelectProg(int slot) {
  RunCommand([slot] { return KT_SelectProg(slot); });
}

void CDemoDlg::DeleteProg(int slot) {
  RunCommand([slot] { return KT_DeleteProg(slot); });
}

// The library may have to list the directory from the generator first; that happens
// without the busy pointer. The list shows the library's own table and the program that the
// last status refresh found on air.
void CDemoDlg::OnSlotList() {
  sKT_ProgSlot* directory = nullptr;
  const int result = KT_GetProgList(&directory);
  if (result != 0) {
    ShowLibraryError(result);
    return;
  }
  CSlotListDlg list(this);
  list.SetList(directory, m_state.prog);
  list.DoModal();
}
