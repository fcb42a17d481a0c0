/*
 * Takes SIGINT and SIGTERM in a thread of its own that waits in sigwait and passes each signal to
 * Take. What Take does depends on the mode in one Shared object, guarded by its mutex. The
 * constructors of UploadShield and WatchEnd set that mode, their destructors set it back to
 * kEndAtOnce. The first signal under either is kept in `pending`, where PendingSignal and
 * WaitForSignal find it. StartSignalThread must run before other threads start, because threads
 * inherit the blocked signals from their creator.
 */
#include "interruption.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string_view>

#include "error_json.h"
#include "messages.h"

namespace cli {

namespace {

using Clock = std::chrono::steady_clock;

// No shield nests in another: each destructor goes to kEndAtOnce, not to the mode before it.
enum class Mode { kEndAtOnce, kUpload, kWatch };

struct Shared {
  std::mutex mutex;
  std::condition_variable arrived;
  Mode mode = Mode::kEndAtOnce;
  // Never set back to 0, so it can still be read after the shield is gone.
  int pending = 0;
  InterruptionTexts texts;
  // The upload under way.
  Clock::time_point upload_start;
  double upload_estimate = 0.0;
  bool progress_shown = false;
};

// Outlives every thread: the signal thread may use it until the process ends.
Shared& State() {
  static auto* const kShared = new Shared;
  return *kShared;
}

// Used both for blocking and for sigwait, which needs its signals blocked: an unblocked one would
// take its default action.
sigset_t Signals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

// One write, so that the line does not mix with the progress bar's.
void Say(const Shared& state, std::string_view text, int exit_code) {
  if (text.empty()) {
    return;  // the language is not settled yet
  }
  // Back to column 0 and erase the line. The mode is tested too because progress_shown stays set
  // after the upload.
  std::string line = state.progress_shown && state.mode == Mode::kUpload ? "\r\033[K" : "";
  if (state.texts.json) {
    line += ErrorJson(exit_code, text);
  } else {
    line.append("kt47200m: ").append(text);
  }
  line += '\n';
  // write() may take only part of the line, so the rest is sent in further rounds.
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;  // nowhere to say it: the tool ends or goes on all the same
    }
    done += static_cast<std::size_t>(n);
  }
}

// Whatever the other threads are doing: the process ends here.
[[noreturn]] void EndNow(int exit_code) {
  ::_exit(exit_code);
}

// Runs in an ordinary thread, not in a signal handler, so it may lock and allocate.
void Take(int signal) {
  Shared& state = State();
  const std::lock_guard<std::mutex> lock(state.mutex);
  switch (state.mode) {
    case Mode::kEndAtOnce:
      Say(state, state.texts.interrupted, ExitForSignal(signal));
      EndNow(ExitForSignal(signal));
    case Mode::kWatch:
      if (state.pending != 0) {
        EndNow(0);
      }
      break;
    case Mode::kUpload: {
      if (state.pending != 0) {
        Say(state, state.texts.abandoned, ExitForSignal(signal));
        EndNow(ExitForSignal(signal));
      }
      if (!state.texts.json) {
        const std::chrono::duration<double> elapsed = Clock::now() - state.upload_start;
        // Estimate 12.4 s, elapsed 5.1 s: 7.3 is rounded up to 8. An upload past its estimate
        // shows 0.
        const double left = std::ceil(std::max(0.0, state.upload_estimate - elapsed.count()));
        Say(state, Fill(state.texts.finishing, {std::to_string(static_cast<long>(left))}), 0);
      }
      break;
    }
  }
  state.pending = signal;
  state.arrived.notify_all();
}

void* TakeSignals(void* /*unused*/) {
  const sigset_t signals = Signals();
  for (;;) {
    int signal = 0;
    if (sigwait(&signals, &signal) == 0) {
      Take(signal);
    }
  }
}

void EnterMode(Mode mode) {
  Shared& state = State();
  const std::lock_guard<std::mutex> lock(state.mutex);
  state.mode = mode;
}

}  // namespace

bool StartSignalThread() {
  const sigset_t signals = Signals();
  const int blocked = pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  if (blocked != 0) {
    // pthread functions return the error instead of setting errno.
    errno = blocked;
    return false;
  }
  pthread_t thread{};
  const int started = pthread_create(&thread, nullptr, TakeSignals, nullptr);
  if (started != 0) {
    // Nobody would take them: back to their default action.
    static_cast<void>(pthread_sigmask(SIG_UNBLOCK, &signals, nullptr));
    errno = started;
    return false;
  }
  // It runs until the process ends.
  static_cast<void>(pthread_detach(thread));
  return true;
}

void SetInterruptionTexts(InterruptionTexts texts) {
  Shared& state = State();
  const std::lock_guard<std::mutex> lock(state.mutex);
  state.texts = std::move(texts);
}

int PendingSignal() {
  Shared& state = State();
  const std::lock_guard<std::mutex> lock(state.mutex);
  return state.pending;
}

UploadShield::UploadShield(double estimated_seconds, bool progress_shown) {
  Shared& state = State();
  const std::lock_guard<std::mutex> lock(state.mutex);
  // Set under one lock, so that Take never sees kUpload with an older start time.
  state.mode = Mode::kUpload;
  state.upload_start = Clock::now();
  state.upload_estimate = estimated_seconds;
  state.progress_shown = progress_shown;
}

UploadShield::~UploadShield() {
  EnterMode(Mode::kEndAtOnce);
}

WatchEnd::WatchEnd() {
  EnterMode(Mode::kWatch);
}

WatchEnd::~WatchEnd() {
  EnterMode(Mode::kEndAtOnce);
}

bool WatchEnd::WaitForSignal(double seconds) const {
  Shared& state = State();
  std::unique_lock<std::mutex> lock(state.mutex);
  // The predicate covers a signal that came before the call and wake-ups without one.
  return state.arrived.wait_for(lock, std::chrono::duration<double>(seconds),
                                [&state] { return state.pending != 0; });
}

}  // namespace cli
