// Ctrl+C (SIGINT) and SIGTERM. One thread of the tool takes them, so that no library call is
// ever cut short by a signal; what a signal does depends on what the tool is doing:
// - normally the tool ends at once with exit code 128 + the signal's number;
// - while an upload runs (UploadShield), the first signal lets it finish, saying so with the
//   seconds left; the command then stops and the tool ends with 128 + that signal's number.
//   A second signal ends the tool at once, saying that the generator may still be waiting
//   for the rest of the upload;
// - while watch runs (WatchEnd), a signal is its normal end.
#ifndef CLI_INTERRUPTION_H
#define CLI_INTERRUPTION_H

#include <string>

namespace cli {

// Blocks SIGINT and SIGTERM in the calling thread, and so in every thread started after it,
// and starts the thread that takes them. Run once, first thing in main. False (with errno
// set) when the signals cannot be blocked or the thread cannot start; the signals then keep
// their default action.
bool StartSignalThread();

// What the signal thread says, in the user's language; set once the language is known.
struct InterruptionTexts {
  std::string interrupted;  // an end at once outside an upload
  std::string finishing;    // the first signal during an upload; %1: seconds left
  std::string abandoned;    // the second signal during an upload
  bool json = false;        // --json: an end at once is one JSON error object on stderr
};
void SetInterruptionTexts(InterruptionTexts texts);

// The first signal taken while an UploadShield or a WatchEnd was in place; 0 when none.
int PendingSignal();

// The exit code after signal `signal`: 128 + its number.
constexpr int ExitForSignal(int signal) {
  return 128 + signal;
}

// Shields an upload of an estimated length, from construction to destruction.
class UploadShield {
 public:
  // `progress_shown`: a progress bar is drawn on stderr, so a message first clears its line.
  UploadShield(double estimated_seconds, bool progress_shown);
  ~UploadShield();
  UploadShield(const UploadShield&) = delete;
  UploadShield& operator=(const UploadShield&) = delete;
  UploadShield(UploadShield&&) = delete;
  UploadShield& operator=(UploadShield&&) = delete;
};

// While it lives, signals end watch: the first is kept for WaitForSignal and PendingSignal,
// a second ends the tool at once with exit code 0.
class WatchEnd {
 public:
  WatchEnd();
  ~WatchEnd();
  WatchEnd(const WatchEnd&) = delete;
  WatchEnd& operator=(const WatchEnd&) = delete;
  WatchEnd(WatchEnd&&) = delete;
  WatchEnd& operator=(WatchEnd&&) = delete;

  // Waits `seconds` or until a signal arrives; true when one has (also before the call).
  [[nodiscard]] bool WaitForSignal(double seconds) const;
};

}  // namespace cli

#endif  // CLI_INTERRUPTION_H
