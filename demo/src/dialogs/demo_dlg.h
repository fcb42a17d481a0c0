// The main dialog: the whole user interface of the program. It mirrors the generator's
// status, polls it once a second while automatic polling is on, and runs the commands of
// its controls through the generator control library.
//
// Code by concern:
//   demo_dlg.cpp          construction, initialisation, tool tips, system menu, About box,
//                         end of the dialog, wiring of clicks to handlers (BindCommands)
//   demo_dlg_calls.cpp    the command pattern and the message boxes of library results
//   demo_dlg_status.cpp   status refresh and polling timer
//   demo_dlg_connect.cpp  port choice and connection, and the start message
//   demo_dlg_slots.cpp    selecting and deleting program slots
//   demo_dlg_commands.cpp frequencies, carrier, signal switches and reset
//   demo_dlg_slot_list.cpp opening the slot list
//   demo_dlg_upload.cpp   uploading the demo programs and sequence files
#ifndef DEMO_DIALOGS_DEMO_DLG_H
#define DEMO_DIALOGS_DEMO_DLG_H

#include <QCursor>
#include <QIcon>
#include <QString>
#include <array>
#include <functional>

#include "rds_kt47200m.h"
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
  // Identifier and period of the polling timer.
  static constexpr int kTimerId = 1;
  static constexpr int kTimerPeriodMs = 1000;
  // The first parameter of the message the dialog posts to itself at the end of its
  // initialisation; it opens the port choice.
  static constexpr quintptr kConnectMessage = 12345;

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
  // 1012 to 1020 (three-state signal boxes) and 1021 (automatic status), in ID order.
  std::array<QCheckBox*, 10> m_checkBoxes{};
  QString m_strFreeMemory;
  QProgressBar* m_progress1 = nullptr;  // 1022
  QProgressBar* m_progress2 = nullptr;  // 1023
  QIcon m_hIcon;
  QString m_strTitle;                  // caption of every message box
  QCursor m_hCursorBusy;               // binoculars, during blocking library calls
  QCursor m_hCursorNormal;             // arrow with hourglass, right after them
  sKT_state m_state;                   // the status the last refresh read; unknown at first
  QString m_strFilePath;               // the sequence file chosen last
  std::array<char, 9> m_szProgName{};  // program name for uploads: 8 characters and NUL

 protected:
  bool OnInitDialog() override;
  bool event(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

  // Timer 1: polls the status while box 1021 is checked and blinks the activity bars.
  void OnTimer(int idEvent);
  // A command of the system menu: the About box for IDM_ABOUTBOX, the window's own
  // handling for the others.
  void OnSysCommand(int id);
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
  void OnSk();                  // 1007, 1012
  void OnBk();                  // 1008, 1013
  void OnDk();                  // 1009, 1014
  void OnPilot();               // 1015
  void OnStereo();              // 1016
  void OnSt1l();                // 1017
  void OnSt1r();                // 1018
  void OnSt2l();                // 1019
  void OnSt2r();                // 1020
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
  void OnClicked(int id, void (CDemoDlg::*handler)());
  void BindCommands();
  void AttachControls();
  void ShowFieldsInControls();
  void EnableToolTips();
  void BuildSystemMenu();
  void ShowSystemMenu(const QPoint& globalPos);
  void SetBars(int first, int second);

  // Flips with every polling event; the bars show it. One for the whole program.
  static bool s_bBlink;

  CUserPrompts* m_pPrompts;
  QTimer* m_pTimer1;
  QMenu* m_pSystemMenu = nullptr;
};

#endif  // DEMO_DIALOGS_DEMO_DLG_H
