// Small fixtures for the tests of the main dialog: an environment variable for one test,
// and a main dialog over the simulated generator.
#ifndef DEMO_TESTS_SUPPORT_DEMO_FIXTURE_H
#define DEMO_TESTS_SUPPORT_DEMO_FIXTURE_H

#include <QByteArray>
#include <memory>
#include <optional>

#include "dialogs/demo_dlg.h"
#include "kt47200m_sim/server.h"
#include "modal_answer.h"
#include "prompt_recorder.h"

// Chooses the German or the English resource set.
void UseLanguage(bool german);

// English again for the resources and for the library's messages, as a test starts.
void UseEnglish();

// Closes the library's port when one is open; false when it could not be released.
[[nodiscard]] bool ReleasePort();

// Sets an environment variable and restores its old value (or its absence) at the end.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  QByteArray m_name;
  std::optional<QByteArray> m_old;
};

// Creates and shows `dialog` and answers the port dialog that its start opens; returns
// once the connection routine has finished.
std::shared_ptr<ModalSeen> StartDialog(CDemoDlg& dialog, int portIndex, bool accept);

// Creates `dialog` without the port choice that its start would open.
void CreateWithoutConnecting(CDemoDlg& dialog);

// The polling period that tests which wait for polls give the dialog (SetTimerPeriodMs)
// instead of the program's second.
inline constexpr int kFastPollMs = 250;

// A main dialog whose COM1 is the simulated generator. The library's port is closed at
// the end.
struct SimulatedDemo {
  explicit SimulatedDemo(ktsim::Faults faults = {});
  ~SimulatedDemo();
  SimulatedDemo(const SimulatedDemo&) = delete;
  SimulatedDemo& operator=(const SimulatedDemo&) = delete;

  // Starts the dialog and connects it to COM1; true when the port dialog was answered.
  bool Connect();

  ktsim::Server server;
  ScopedEnv port;
  CPromptRecorder prompts;
  CDemoDlg dialog;
};

#endif  // DEMO_TESTS_SUPPORT_DEMO_FIXTURE_H
