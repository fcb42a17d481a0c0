// The main dialog: the whole user interface of the program. It mirrors the generator's
// status, polls it once a second while automatic polling is on, and runs the commands of
// its controls through the generator control library.
//
// Code by concern:
//   demo_dlg.cpp          construction, initialisation, tool tips, menu, About box, the
//                         start message and the port connection, end of the dialog, wiring
//                         of clicks to handlers (BindCommands)
//   demo_dlg_status.cpp   status refresh and polling timer
//   demo_dlg_commands.cpp the command pattern and its message boxes; frequencies, carrier,
//                         signal switches, reset, selecting and deleting slots, slot list
//   demo_dlg_upload.cpp   uploading the demo programs and sequence files
#ifndef DEMO_DIALOGS_DEMO_DLG_H
#define DEMO_DIALOGS_DEMO_DLG_H

#include <QCursor>
#include <QIcon>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>

#include "kt_common/switch_names.h"
#include "rds/program_name.h"
#include "rds_kt47200m.h"
#include "resource.h"
#include "ui/template_dialog.h"
#include "ui/user_prompts.h"

class QCheckBox;
class QMenu;
class QProgressBar;
class QTimer;
class CTickSlider;

class CDemoDlg : public CTemplateDialog {
  Q_OBJECT

 public:
  // ---- Constants of the dialog ----
  // Identifier and period of the polling timer.
  static constexpr int kTimerId = 1;
  static constexpr int kTimerPeriodMs = 1000;
  // The first parameter of the message the dialog posts to itself at the end of its
  // initialisation; it opens the port choice.
  static constexpr quintptr kConnectMessage = 12345;
  // The sliders count tenths of a MHz: 87.5 to 108.0 MHz; a page step is 1.0 MHz. Slider
  // 1004 marks every whole MHz from 87.0 on (the slider refuses the one outside its range).
  static constexpr int kTenthsPerMHz = 10;
  static constexpr int kSliderMin = 875;
  static constexpr int kSliderMax = 1080;
  static constexpr int kSliderPage = kTenthsPerMHz;
  static constexpr int kFirstTic = 870;
  // Ranges of the up-down controls and the activity bars.
  static constexpr int kSlotMax = 63;
  static constexpr int kTimesMax = 99;
  static constexpr int kBarMax = 100;
  // Program names for uploads: at most 8 characters.
  static constexpr std::size_t kNameLength = rds::kMaxProgramName;

  // One of the generator's nine signals in the main dialog: the three-state box that shows it
  // and toggles it, the push button that toggles it too (0: none), its selector and its field
  // in the status record.
  struct SignalControl {
    int checkBoxId;
    int buttonId;
    enmKT_switches selector;
    int sKT_state::*member;
  };

  // The nine signals in box order, 1012 to 1020, which is the switches' order
  // (kt::common::kSwitchNames, selectors KT_SK to KT_ST2R).
  static constexpr std::array<SignalControl, kt::common::kSwitchCount> kSignalControls = {{
      {IDC_CHECK_SK, IDC_BUTTON_SK, KT_SK, &sKT_state::sk},
      {IDC_CHECK_BK, IDC_BUTTON_BK, KT_BK, &sKT_state::bk},
      {IDC_CHECK_DK, IDC_BUTTON_DK, KT_DK, &sKT_state::dk},
      {IDC_CHECK_PILOT, 0, KT_PILOT, &sKT_state::pilot},
      {IDC_CHECK_STEREO, 0, KT_STEREO, &sKT_state::stereo},
      {IDC_CHECK_ST1L, 0, KT_ST1L, &sKT_state::st1l},
      {IDC_CHECK_ST1R, 0, KT_ST1R, &sKT_state::st1r},
      {IDC_CHECK_ST2L, 0, KT_ST2L, &sKT_state::st2l},
      {IDC_CHECK_ST2R, 0, KT_ST2R, &sKT_state::st2r},
  }};

  // `prompts` answers the message boxes and file dialogs; null uses DefaultPrompts().
  explicit CDemoDlg(QWidget* parent = nullptr, CUserPrompts* prompts = nullptr);
  ~CDemoDlg() override;
  CDemoDlg(const CDemoDlg&) = delete;
  CDemoDlg& operator=(const CDemoDlg&) = delete;

  // Reads the generator's status into m_state and shows it; with `showBusy` the library
  // calls run under the busy pointer. A failure shows the library's text.
  void RefreshStatus(bool showBusy);
  // Asks for the port, releases the port in use, opens the chosen one and starts polling.
  void ConnectPort();
  // Makes `slot` the transmitted program (0 switches programs off), then refreshes the
  // status; a failure shows the library's text.
  void SelectProg(int slot);
  // Deletes the program in `slot`, then refreshes the status; a failure shows the
  // library's text.
  void DeleteProg(int slot);
  // Whether timer 1 runs.
  [[nodiscard]] bool IsTimerRunning() const;
  // Timer 1's period: kTimerPeriodMs unless SetTimerPeriodMs changed it.
  [[nodiscard]] int TimerPeriodMs() const;
  // Only for tests, which need not wait out whole seconds of polling; the program never
  // calls it. A running timer starts over with the new period.
  void SetTimerPeriodMs(int periodMs);
  // Ends the dialog; timer 1 stops before the window goes.
  void done(int result) override;

  // The dialog's fields. Edit fields 1028, 1030 and 1032 show m_nSlot, m_nTimes and
  // m_nNext; 1003 and 1005 show m_dFreqA and m_dFreqB; 1034 shows m_strFreeMemory.
  int m_nSlot = 0;
  int m_nTimes = 0;
  int m_nNext = 0;
  double m_dFreqA = 0.0;
  double m_dFreqB = 0.0;
  CTickSlider* m_sliderFreqA = nullptr;  // 1004
  CTickSlider* m_sliderFreqB = nullptr;  // 1006
  // The three-state signal boxes 1012 to 1020, in the order of kSignalControls.
  std::array<QCheckBox*, kSignalControls.size()> m_checkBoxes{};
  QCheckBox* m_checkAutoStatus = nullptr;  // 1021, automatic status polling
  QString m_strFreeMemory;
  QProgressBar* m_progress1 = nullptr;  // 1022
  QProgressBar* m_progress2 = nullptr;  // 1023
  QIcon m_hIcon;
  QString m_strTitle;       // caption of every message box
  QCursor m_hCursorBusy;    // binoculars, during blocking library calls
  QCursor m_hCursorNormal;  // arrow with hourglass, right after them
  sKT_state m_state;        // the status the last refresh read; unknown at first
  QString m_strFilePath;    // the sequence file chosen last
  std::array<char, kNameLength + 1> m_szProgName{};  // program name for uploads, with NUL

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

  // Timer 1: polls the status while box 1021 is checked and blinks the activity bars.
  void OnTimer(int idEvent);
  // The message posted at the end of the initialisation.
  void OnUserMessage(quintptr wParam, qintptr lParam);
  // The dialog ends: timer 1 stops before the window goes.
  void OnDestroy();
  void ShowAboutBox();

  // Device commands and the slot list. Each sends one library command and then refreshes
  // the status; a toggle decides from m_state. The sliders only fill their edit fields.
  void OnSetFreqA();  // 1001
  void OnSetFreqB();  // 1002
  void SendFrequency(enmKT_switches carrier, int editId, double& field);
  void BindFrequencySliders();  // 1004, 1006
  void OnFreqA();               // 1010
  void OnFreqB();               // 1011
  // The signal's box or button: switches it off when it is on, else on.
  void OnSignal(const SignalControl& signal);
  void SendSwitch(enmKT_switches which, bool on);
  void OnReset();     // 1037, after the user's confirmation
  void OnSlotList();  // 1027

  // The command pattern, for the handlers of the command controls:
  // busy pointer, one library call, normal pointer; its result.
  int CallBusy(const std::function<int()>& call);
  // CallBusy, then the status refresh on 0 or the library's text in a message box.
  void RunCommand(const std::function<int()>& call);
  // Message box with the library's text for `code`, caption m_strTitle, warning icon, OK.
  void ShowLibraryError(int code);
  // Message box with caption m_strTitle.
  CUserPrompts::Answer MessageBox(const QString& text,
                                  CUserPrompts::Icon icon = CUserPrompts::Icon::Warning,
                                  CUserPrompts::Buttons buttons = CUserPrompts::Buttons::Ok);
  [[nodiscard]] CUserPrompts& Prompts() const { return *m_pPrompts; }

  // Uploads into the slot of field 1028, with the repetitions of 1030 and the follow-on
  // slot of 1032, and on success makes that slot the transmitted program.
  // Buttons 1025 and 1026: StoreDemo(1) and StoreDemo(2).
  void OnDemo1();
  void OnDemo2();
  // Uploads "Demo 1" when `demo` is 1, "Demo 2" for any other value.
  void StoreDemo(int demo);
  // Button 1024: asks for a sequence file, takes the program name from its file name and
  // loads it with LoadSequenceFile.
  void OnLoadProgram();
  // Reads the file m_strFilePath whole and uploads it under m_szProgName.
  void LoadSequenceFile();
  // Reads fields 1028, 1030 and 1032 into m_nSlot, m_nTimes and m_nNext.
  void ReadProgramFields();
  // The upload under the busy pointer, then the selection or the library's text.
  void StoreAndSelect(const unsigned char* data, int groups, const char* name);

 private:
  // Connects a click on control `id` (a button or a picture that reports clicks) to
  // `handler`. Every handler of a command control is wired in BindCommands.
  void OnClicked(int id, const std::function<void()>& handler);
  void BindCommands();
  void AttachControls();
  void ShowFieldsInControls();
  void EnableToolTips();
  void BuildSystemMenu();
  // Adds an entry for the window command `command` to the dialog's menu.
  void AddMenuCommand(int command, const QString& text, const std::function<void()>& handler);
  void ShowSystemMenu(const QPoint& globalPos);
  void SetBars(int first, int second);

  // Flips with every polling event; the bars show it. One for the whole program.
  static bool s_bBlink;

  CUserPrompts* m_pPrompts;
  QTimer* m_pTimer1;
  QMenu* m_pSystemMenu = nullptr;
};

#endif  // DEMO_DIALOGS_DEMO_DLG_H
