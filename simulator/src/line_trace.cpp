/*
 * Appends timed records to a trace, which is standard error or a file opened for appending.
 * start() opens the descriptor, swaps it in under the mutex and writes two notes; record() formats
 * one line and writes it under the same mutex. A negative descriptor means that no trace is
 * running, and a failed write returns to that state.
 */
#include "kt47200m_sim/line_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "kt_common/trace_record.h"

namespace ktsim {
namespace {

// Goes on after short writes and after EINTR. On false, part of the bytes may already be written.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

LineTrace::~LineTrace() {
  if (ownsFd_) {
    static_cast<void>(::close(fd_));  // every record is written already
  }
}

void LineTrace::start(const std::string& path, std::string_view serving) {
  int fd = STDERR_FILENO;
  if (!kt::common::TracesToStandardError(path)) {
    // Without waiting for a reader of a named pipe; written to as any file then.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                0666);
    if (fd < 0) {
      throw std::system_error(errno, std::generic_category(), "cannot open the trace " + path);
    }
    // O_NONBLOCK is for the open alone. Left on, a full pipe would fail with EAGAIN, which
    // writeAll() takes as the end of the trace.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      // Kept because close() may change errno.
      const int cause = errno;
      static_cast<void>(::close(fd));  // the trace is refused already
      throw std::system_error(cause, std::generic_category(), "cannot set up the trace " + path);
    }
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (ownsFd_) {
      static_cast<void>(::close(fd_));  // the earlier trace ends here
    }
    fd_ = fd;
    ownsFd_ = fd != STDERR_FILENO;
    start_ = std::chrono::steady_clock::now();
  }
  // Outside the block above, since record() locks the same non-recursive mutex.
  record(kt::common::kNote, kt::common::TraceHeader("simulator", KT_SIM_VERSION, ::getpid()), true);
  record(kt::common::kNote, "serve " + std::string(serving));
}

void LineTrace::record(char kind, std::string_view text, bool atStart) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Empty text is recorded only for a note.
  if (fd_ < 0 || (kind != kt::common::kNote && text.empty())) {
    return;
  }
  std::string line;
  const auto since = atStart ? std::chrono::steady_clock::duration::zero()
                             : std::chrono::steady_clock::now() - start_;
  kt::common::AppendRecord(line, since, kind, text);
  if (!writeAll(fd_, line)) {
    if (ownsFd_) {
      static_cast<void>(::close(fd_));  // a full disk: the generator goes on untraced
    }
    fd_ = -1;
    ownsFd_ = false;
  }
}

}  // namespace ktsim
