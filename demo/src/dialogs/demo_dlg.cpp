#include "demo_dlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QShortcut>
#include <QTimer>

#include "about_dlg.h"
#include "port_dlg.h"
#include "text/c_format.h"
#include "ui/picture_ctrl.h"
#include "ui/resources.h"
#include "ui/tick_slider.h"
#include "ui/up_down_ctrl.h"
#include "ui/user_message.h"

namespace {

// The status before the first reading: every field unknown, so a toggle switches on.
sKT_state UnknownState() {
  sKT_state state{};
  state.prog = -1;
  state.freqA = -1.0;
  state.freqB = -1.0;
  state.freq = -1;
  for (const CDemoDlg::SignalControl& signal : CDemoDlg::kSignalControls) {
    state.*signal.member = -1;
  }
  return state;
}

// The boxes follow the switches' shared order.
constexpr bool SignalsInSwitchOrder() {
  for (std::size_t i = 0; i < CDemoDlg::kSignalControls.size(); ++i) {
    if (CDemoDlg::kSignalControls.at(i).selector != KT_SK + static_cast<int>(i)) {
      return false;
    }
  }
  return true;
}
static_assert(SignalsInSwitchOrder(), "kSignalControls[i] is selector KT_SK + i");

// The control `id` of the dialog's template. The templates are part of the program, so one
// that lacks a control the dialog works with is a fault of the program: it stops at once
// and names the control.
template <class T>
T* RequireControl(const CTemplateDialog& dialog, int id) {
  T* control = dialog.DlgItem<T>(id);
  if (control == nullptr) {
    qFatal("dialog template %d lacks control %d of type %s", dialog.TemplateId(), id,
           T::staticMetaObject.className());
  }
  return control;
}

}  // namespace

bool CDemoDlg::s_bBlink = false;

CDemoDlg::CDemoDlg(QWidget* parent, CUserPrompts* prompts)
    : CTemplateDialog(IDD_DEMO_DIALOG, parent),
      m_hIcon(res::LoadIcon(IDR_MAINFRAME)),
      m_state(UnknownState()),
      m_pPrompts(prompts != nullptr ? prompts : &DefaultPrompts()),
      m_pTimer1(new QTimer(this)) {
  m_pTimer1->setInterval(kTimerPeriodMs);
  // Each timer event is queued and handled after the timer's own event has finished, as the
  // platform's timer messages are: so timer events go on arriving while a message box that
  // the handler opened is open. An event queued before the timer stopped is dropped.
  connect(
      m_pTimer1, &QTimer::timeout, this,
      [this] {
        if (m_pTimer1->isActive()) {
          OnTimer(kTimerId);
        }
      },
      Qt::QueuedConnection);
}

CDemoDlg::~CDemoDlg() {
  m_pTimer1->stop();
}

bool CDemoDlg::IsTimerRunning() const {
  return m_pTimer1->isActive();
}

int CDemoDlg::TimerPeriodMs() const {
  return m_pTimer1->interval();
}

void CDemoDlg::SetTimerPeriodMs(int periodMs) {
  m_pTimer1->setInterval(periodMs);
}

bool CDemoDlg::OnInitDialog() {
  CTemplateDialog::OnInitDialog();
  AttachControls();
  ShowFieldsInControls();
  BuildSystemMenu();
  setWindowIcon(m_hIcon);
  EnableToolTips();

  m_hCursorBusy = res::LoadCursor(IDC_BINOCULARS);
  m_hCursorNormal = QCursor(Qt::BusyCursor);  // the arrow with a small hourglass
  m_strTitle = res::LoadString(IDS_TITLE);
  if (res::LoadString(IDS_LANGUAGE) == QStringLiteral("deutsch")) {
    KT_ErrorMsg(0, KT_LANG_GERMAN);  // every later library text is German
  }

  for (CTickSlider* slider : {m_sliderFreqA, m_sliderFreqB}) {
    slider->setRange(kSliderMin, kSliderMax);
    slider->setPageStep(kSliderPage);
    slider->setSingleStep(1);
  }
  // A mark at every whole MHz; the one at 87.0 lies outside the range and is refused.
  for (int tic = kFirstTic; tic <= kSliderMax; tic += kTenthsPerMHz) {
    m_sliderFreqA->SetTic(tic);
  }
  m_sliderFreqA->setValue(kSliderMin);
  m_sliderFreqB->setValue(kSliderMax);

  RequireControl<CUpDownCtrl>(*this, IDC_SPIN_SLOT)->SetRange(0, kSlotMax);
  RequireControl<CUpDownCtrl>(*this, IDC_SPIN_NEXT)->SetRange(0, kSlotMax);
  RequireControl<CUpDownCtrl>(*this, IDC_SPIN_TIMES)->SetRange(0, kTimesMax);
  m_progress1->setRange(0, kBarMax);
  m_progress2->setRange(0, kBarMax);

  BindCommands();
  PostUserMessage(this, kConnectMessage, 0);
  return true;
}

void CDemoDlg::AttachControls() {
  m_sliderFreqA = RequireControl<CTickSlider>(*this, IDC_SLIDER_FREQ_A);
  m_sliderFreqB = RequireControl<CTickSlider>(*this, IDC_SLIDER_FREQ_B);
  for (std::size_t i = 0; i < kSignalControls.size(); ++i) {
    m_checkBoxes.at(i) = RequireControl<QCheckBox>(*this, kSignalControls.at(i).checkBoxId);
  }
  m_checkAutoStatus = RequireControl<QCheckBox>(*this, IDC_CHECK_AUTO_STATUS);
  m_progress1 = RequireControl<QProgressBar>(*this, IDC_PROGRESS1);
  m_progress2 = RequireControl<QProgressBar>(*this, IDC_PROGRESS2);
}

// The fields' first values into their controls; the controls are not read back as a whole.
void CDemoDlg::ShowFieldsInControls() {
  SetDlgItemText(IDC_EDIT_SLOT, QString::number(m_nSlot));
  SetDlgItemText(IDC_EDIT_TIMES, QString::number(m_nTimes));
  SetDlgItemText(IDC_EDIT_NEXT, QString::number(m_nNext));
  SetDlgItemText(IDC_EDIT_FREQ_A, FormatDouble(m_dFreqA));
  SetDlgItemText(IDC_EDIT_FREQ_B, FormatDouble(m_dFreqB));
  SetDlgItemText(IDC_FREE_MEMORY, m_strFreeMemory);
}

// Each control shows the string with its own ID as tool tip; one without a string shows none.
void CDemoDlg::EnableToolTips() {
  for (const BuiltControl& control : Controls()) {
    control.widget->setToolTip(res::LoadString(control.id));
  }
}

// The window menu of this platform cannot be extended by a program, so the dialog keeps
// its own: the window's standard commands, then a separator and the About entry. It opens
// with a right click on the dialog or with Alt+Space.
void CDemoDlg::BuildSystemMenu() {
  m_pSystemMenu = new QMenu(this);
  AddMenuCommand(SC_MINIMIZE, res::LoadString(SC_MINIMIZE), [this] { showMinimized(); });
  AddMenuCommand(SC_CLOSE, res::LoadString(SC_CLOSE), [this] { close(); });
  const QString about = res::LoadString(IDS_ABOUTBOX);
  if (!about.isEmpty()) {
    m_pSystemMenu->addSeparator();
    AddMenuCommand(IDM_ABOUTBOX, about, [this] { ShowAboutBox(); });
  }
  auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
  connect(shortcut, &QShortcut::activated, this,
          [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });
}

// The entry carries its command's number, as the window commands of the platform do.
void CDemoDlg::AddMenuCommand(int command, const QString& text,
                              const std::function<void()>& handler) {
  QAction* action = m_pSystemMenu->addAction(text);
  action->setData(command);
  connect(action, &QAction::triggered, this, handler);
}

void CDemoDlg::ShowSystemMenu(const QPoint& globalPos) {
  m_pSystemMenu->popup(globalPos);
}

void CDemoDlg::contextMenuEvent(QContextMenuEvent* event) {
  if (m_pSystemMenu == nullptr) {
    CTemplateDialog::contextMenuEvent(event);
    return;
  }
  ShowSystemMenu(event->globalPos());
  event->accept();
}

void CDemoDlg::ShowAboutBox() {
  CAboutDlg about(this);
  about.DoModal();
}

// Clicks on the command controls, by control ID.
void CDemoDlg::BindCommands() {
  OnClicked(IDC_LOGO, [this] { ShowAboutBox(); });
  OnClicked(IDC_COM_PORT, [this] { ConnectPort(); });
  OnClicked(IDC_SET_FREQ_A, [this] { OnSetFreqA(); });
  OnClicked(IDC_SET_FREQ_B, [this] { OnSetFreqB(); });
  BindFrequencySliders();
  OnClicked(IDC_RADIO_FREQ_A, [this] { OnFreqA(); });
  OnClicked(IDC_RADIO_FREQ_B, [this] { OnFreqB(); });
  // A signal's box and its button, where it has one, toggle it alike.
  for (const SignalControl& signal : kSignalControls) {
    const auto toggle = [this, &signal] { OnSignal(signal); };
    if (signal.buttonId != 0) {
      OnClicked(signal.buttonId, toggle);
    }
    OnClicked(signal.checkBoxId, toggle);
  }
  OnClicked(IDC_RESET, [this] { OnReset(); });
  OnClicked(IDC_SLOT_LIST, [this] { OnSlotList(); });
  OnClicked(IDC_LOAD_PROGRAM, [this] { OnLoadProgram(); });
  OnClicked(IDC_DEMO1, [this] { OnDemo1(); });
  OnClicked(IDC_DEMO2, [this] { OnDemo2(); });
}

void CDemoDlg::OnClicked(int id, const std::function<void()>& handler) {
  QWidget* control = GetDlgItem(id);
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    connect(button, &QAbstractButton::clicked, this, handler);
  } else if (auto* picture = qobject_cast<CPictureCtrl*>(control)) {
    connect(picture, &CPictureCtrl::Clicked, this, handler);
  } else {
    qFatal("dialog template %d lacks the command control %d", TemplateId(), id);
  }
}

bool CDemoDlg::event(QEvent* event) {
  if (event->type() == CUserMessageEvent::EventType()) {
    const auto* message = static_cast<CUserMessageEvent*>(event);
    OnUserMessage(message->WParam(), message->LParam());
    return true;
  }
  return CTemplateDialog::event(event);
}

void CDemoDlg::done(int result) {
  OnDestroy();
  CTemplateDialog::done(result);
}

void CDemoDlg::OnDestroy() {
  m_pTimer1->stop();
}

void CDemoDlg::OnUserMessage(quintptr wParam, qintptr /*lParam*/) {
  if (wParam == kConnectMessage) {
    ConnectPort();
  }
}

void CDemoDlg::ConnectPort() {
  CPortDlg portDialog(this);
  portDialog.m_nPort = 0;  // COM1 is proposed every time, whatever port is in use
  if (portDialog.DoModal() != QDialog::Accepted) {
    return;
  }
  // Show the dialog whole again before the blocking calls that follow.
  repaint();

  int result = KT_Close();
  if (result == 0 || result == KT_ERR_PORT) {  // KT_ERR_PORT: nothing was open
    m_pTimer1->stop();
    result = KT_Open(portDialog.m_nPort < 0 ? 1 : portDialog.m_nPort + 1);
  }
  if (result == 0 || result == KT_ERR_NO_ANSWER) {
    m_pTimer1->start();
    RefreshStatus(true);
  } else {
    ShowLibraryError(result);
  }
}
