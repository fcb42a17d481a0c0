// The trace file on POSIX systems.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "kt_common/trace_record.h"
#include "trace.h"

namespace kt {

long CurrentProcessId() {
  return static_cast<long>(::getpid());
}

int OpenTraceFile(const std::string& path) {
  if (common::TracesToStandardError(path)) {
    return STDERR_FILENO;
  }
  const int saved = errno;
  // The user's own file: created with the user's umask, appended to by every writer. Opened
  // without waiting, so that a named pipe nobody reads cannot hold the open; written to as
  // any file then.
  const int file =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (file >= 0) {
    const int flags = ::fcntl(file, F_GETFL);
    if (flags < 0 || ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      static_cast<void>(::close(file));  // it could not be made an ordinary file descriptor
      errno = saved;
      return -1;
    }
  }
  errno = saved;
  return file;
}

bool WriteTraceFile(int file, const char* data, std::size_t size) {
  const int saved = errno;
  bool written = true;
  while (size > 0) {
    const ssize_t n = ::write(file, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      written = false;
      break;
    }
  }
  errno = saved;
  return written;
}

void CloseTraceFile(int file) {
  if (file < 0 || file == STDERR_FILENO) {
    return;
  }
  const int saved = errno;
  static_cast<void>(::close(file));  // the records were written; nothing is left to report
  errno = saved;
}

}  // namespace kt
