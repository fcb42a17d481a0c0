// Status display and automatic polling of the main dialog.
#include <QCheckBox>
#include <QProgressBar>

#include "demo_dlg.h"
#include "text/c_format.h"
#include "ui/pointer.h"
#include "ui/resources.h"
#include "ui/tick_slider.h"

namespace {

// Slider positions for an unknown frequency: 87.5 MHz for A, 108.0 MHz for B.
constexpr int kUnknownSliderA = CDemoDlg::kSliderMin;
constexpr int kUnknownSliderB = CDemoDlg::kSliderMax;

QString FrequencyText(double mhz) {
  return mhz > 0.0 ? FormatFixed(mhz, 1) : QString();
}

int SliderPosition(double mhz, int unknown) {
  // Tenths of a MHz, the fraction dropped.
  return mhz > 0.0 ? static_cast<int>(mhz * CDemoDlg::kTenthsPerMHz) : unknown;
}

Qt::CheckState SwitchState(int value) {
  if (value > 0) {
    return Qt::Checked;
  }
  return value == 0 ? Qt::Unchecked : Qt::PartiallyChecked;
}

}  // namespace

void CDemoDlg::RefreshStatus(bool showBusy) {
  if (showBusy) {
    SetPointer(m_hCursorBusy);
  }
  const int result = KT_GetState(&m_state);
  if (showBusy) {
    SetPointer(m_hCursorNormal);
  }
  if (result != 0) {
    ShowLibraryError(result);
    // After no answer the library has made the whole record unknown, and so does the display.
    if (result != KT_ERR_NO_ANSWER) {
      return;
    }
  }

  m_dFreqA = m_state.freqA;
  SetDlgItemText(IDC_EDIT_FREQ_A, FrequencyText(m_dFreqA));
  m_sliderFreqA->setValue(SliderPosition(m_dFreqA, kUnknownSliderA));
  m_dFreqB = m_state.freqB;
  SetDlgItemText(IDC_EDIT_FREQ_B, FrequencyText(m_dFreqB));
  m_sliderFreqB->setValue(SliderPosition(m_dFreqB, kUnknownSliderB));

  m_nSlot = m_state.prog;
  SetDlgItemText(IDC_EDIT_SLOT, m_nSlot > 0 ? QString::number(m_nSlot) : QString());
  SetDlgItemText(IDC_EDIT_TIMES, QString());
  SetDlgItemText(IDC_EDIT_NEXT, QString());

  CheckDlgButton(IDC_RADIO_FREQ_A, m_state.freq > 0 ? Qt::Checked : Qt::Unchecked);
  CheckDlgButton(IDC_RADIO_FREQ_B, m_state.freq <= 0 ? Qt::Checked : Qt::Unchecked);

  for (std::size_t i = 0; i < kSignalControls.size(); ++i) {
    m_checkBoxes.at(i)->setCheckState(SwitchState(m_state.*kSignalControls.at(i).member));
  }

  if (showBusy) {
    SetPointer(m_hCursorBusy);
  }
  const int freeMemory = result == 0 ? KT_GetFreeMemory() : result;
  if (showBusy) {
    SetPointer(m_hCursorNormal);
  }
  m_strFreeMemory = freeMemory > 0 ? FormatMessage(res::LoadString(IDS_FREE_MEMORY), {freeMemory})
                                   : res::LoadString(IDS_FREE_MEMORY_UNKNOWN);
  SetDlgItemText(IDC_FREE_MEMORY, m_strFreeMemory);

  if (m_checkAutoStatus->checkState() == Qt::Unchecked) {
    SetBars(0, 0);
  }
}

void CDemoDlg::OnTimer(int /*idEvent*/) {
  // Timer 1 is the dialog's only timer.
  if (m_checkAutoStatus->checkState() == Qt::Unchecked) {
    SetBars(0, 0);
    return;
  }
  // A failed poll ends polling before the refresh shows its message box, so the timer
  // events that arrive while the box is open find polling off: one box, not one a second.
  if (KT_GetState(&m_state) != 0) {
    m_checkAutoStatus->setCheckState(Qt::Unchecked);
  }
  RefreshStatus(false);
  s_bBlink = !s_bBlink;
  if (s_bBlink) {
    SetBars(kBarMax, 0);
  } else {
    SetBars(0, kBarMax);
  }
}

void CDemoDlg::SetBars(int first, int second) {
  m_progress1->setValue(first);
  m_progress2->setValue(second);
}
