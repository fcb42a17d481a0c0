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
#include "resource.h"
#include "text/c_format.h"
#include "ui/picture_ctrl.h"
#include "ui/resources.h"
#include "ui/tick_slider.h"
#include "ui/up_down_ctrl.h"
#include "ui/user_message.h"

namespace {

// Slider positions are tenths of a MHz: 87.5 to 108.0 MHz.
constexpr int kSliderMin = 875;
constexpr int kSliderMax = 1080;
constexpr int kSliderPage = 10;
constexpr int kFirstTic = 870;
constexpr int kTicStep = 10;
constexpr int kBarMax = 100;
constexpr int kSlotMax = 63;
constexpr int kTimesMax = 99;

// The status before the first reading: every field unknown, so a toggle switches on.
sKT_state UnknownState() {
  sKT_state state{};
  state.prog = -1;
  state.freqA = -1.0;
  state.freqB = -1.0;
  state.freq = -1;
  state.sk = state.bk = state.dk = -1;
  state.pilot = state.stereo = -1;
  state.st1l = state.st1r = state.st2l = state.st2r = -1;
  return state;
}

// Finds a control of the template; a template without it gets a hidden stand-in, so the
// dialog never works on a missing control.
template <class T>
T* Attach(CTemplateDialog& dialog, int id) {
  if (T* control = dialog.DlgItem<T>(id)) {
    return control;
  }
  auto* standIn = new T(&dialog);
  standIn->hide();
  return standIn;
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
  for (int tic = kFirstTic; tic <= kSliderMax; tic += kTicStep) {
    m_sliderFreqA->SetTic(tic);
  }
  m_sliderFreqA->setValue(kSliderMin);
  m_sliderFreqB->setValue(kSliderMax);

  Attach<CUpDownCtrl>(*this, IDC_SPIN_SLOT)->SetRange(0, kSlotMax);
  Attach<CUpDownCtrl>(*this, IDC_SPIN_NEXT)->SetRange(0, kSlotMax);
  Attach<CUpDownCtrl>(*this, IDC_SPIN_TIMES)->SetRange(0, kTimesMax);
  m_progress1->setRange(0, kBarMax);
  m_progress2->setRange(0, kBarMax);

  BindCommands();
  PostUserMessage(this, kConnectMessage, 0);
  return true;
}

void CDemoDlg::AttachControls() {
  m_sliderFreqA = Attach<CTickSlider>(*this, IDC_SLIDER_FREQ_A);
  m_sliderFreqB = Attach<CTickSlider>(*this, IDC_SLIDER_FREQ_B);
  for (std::size_t i = 0; i < m_checkBoxes.size(); ++i) {
    m_checkBoxes[i] = Attach<QCheckBox>(*this, IDC_CHECK_SK + static_cast<int>(i));
  }
  m_progress1 = Attach<QProgressBar>(*this, IDC_PROGRESS1);
  m_progress2 = Attach<QProgressBar>(*this, IDC_PROGRESS2);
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
  const auto addCommand = [this](int command, const QString& text) {
    QAction* action = m_pSystemMenu->addAction(text);
    action->setData(command);
    connect(action, &QAction::triggered, this, [this, command] { OnSysCommand(command); });
  };
  addCommand(SC_MINIMIZE, res::LoadString(SC_MINIMIZE));
  addCommand(SC_CLOSE, res::LoadString(SC_CLOSE));
  const QString about = res::LoadString(IDS_ABOUTBOX);
  if (!about.isEmpty()) {
    m_pSystemMenu->addSeparator();
    addCommand(IDM_ABOUTBOX, about);
  }
  auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
  connect(shortcut, &QShortcut::activated, this,
          [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });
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

void CDemoDlg::OnSysCommand(int id) {
  if ((id & 0xFFF0) == IDM_ABOUTBOX) {
    ShowAboutBox();
  } else if ((id & 0xFFF0) == SC_MINIMIZE) {
    showMinimized();
  } else if ((id & 0xFFF0) == SC_CLOSE) {
    close();
  }
}

void CDemoDlg::ShowAboutBox() {
  CAboutDlg about(this);
  about.DoModal();
}

// Clicks on the command controls, by control ID.
void CDemoDlg::BindCommands() {
  OnClicked(IDC_LOGO, &CDemoDlg::ShowAboutBox);
  OnClicked(IDC_COM_PORT, &CDemoDlg::ConnectPort);
  OnClicked(IDC_SET_FREQ_A, &CDemoDlg::OnSetFreqA);
  OnClicked(IDC_SET_FREQ_B, &CDemoDlg::OnSetFreqB);
  BindFrequencySliders();
  OnClicked(IDC_RADIO_FREQ_A, &CDemoDlg::OnFreqA);
  OnClicked(IDC_RADIO_FREQ_B, &CDemoDlg::OnFreqB);
  OnClicked(IDC_BUTTON_SK, &CDemoDlg::OnSk);
  OnClicked(IDC_CHECK_SK, &CDemoDlg::OnSk);
  OnClicked(IDC_BUTTON_BK, &CDemoDlg::OnBk);
  OnClicked(IDC_CHECK_BK, &CDemoDlg::OnBk);
  OnClicked(IDC_BUTTON_DK, &CDemoDlg::OnDk);
  OnClicked(IDC_CHECK_DK, &CDemoDlg::OnDk);
  OnClicked(IDC_CHECK_PILOT, &CDemoDlg::OnPilot);
  OnClicked(IDC_CHECK_STEREO, &CDemoDlg::OnStereo);
  OnClicked(IDC_CHECK_ST1L, &CDemoDlg::OnSt1l);
  OnClicked(IDC_CHECK_ST1R, &CDemoDlg::OnSt1r);
  OnClicked(IDC_CHECK_ST2L, &CDemoDlg::OnSt2l);
  OnClicked(IDC_CHECK_ST2R, &CDemoDlg::OnSt2r);
  OnClicked(IDC_RESET, &CDemoDlg::OnReset);
  OnClicked(IDC_SLOT_LIST, &CDemoDlg::OnSlotList);
  OnClicked(IDC_LOAD_PROGRAM, &CDemoDlg::OnLoadProgram);
  OnClicked(IDC_DEMO1, &CDemoDlg::OnDemo1);
  OnClicked(IDC_DEMO2, &CDemoDlg::OnDemo2);
}

void CDemoDlg::OnClicked(int id, void (CDemoDlg::*handler)()) {
  QWidget* control = GetDlgItem(id);
  if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
  } else if (auto* picture = qobject_cast<CPictureCtrl*>(control)) {
    connect(picture, &CPictureCtrl::clicked, this, [this, handler] { (this->*handler)(); });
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
