// The trace file on Windows: the C runtime's descriptors, in binary mode so that the
// records are the same bytes as on every other system.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <climits>

#include "kt_common/trace_record.h"
#include "trace.h"

namespace kt {
namespace {

constexpr int kStandardError = 2;

}  // namespace

long CurrentProcessId() {
  return static_cast<long>(GetCurrentProcessId());
}

int OpenTraceFile(const std::string& path) {
  if (common::TracesToStandardError(path)) {
    return kStandardError;
  }
  const int saved = errno;
  const int file =
      ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY | _O_NOINHERIT,
              _S_IREAD | _S_IWRITE);
  errno = saved;
  return file;
}

bool WriteTraceFile(int file, const char* data, std::size_t size) {
  const int saved = errno;
  bool written = true;
  while (size > 0) {
    const unsigned int chunk = size > INT_MAX ? INT_MAX : static_cast<unsigned int>(size);
    const int n = ::_write(file, data, chunk);
    if (n <= 0) {
      written = false;
      break;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  errno = saved;
  return written;
}

void CloseTraceFile(int file) {
  if (file < 0 || file == kStandardError) {
    return;
  }
  const int saved = errno;
  static_cast<void>(::_close(file));  // the records were written; nothing is left to report
  errno = saved;
}

}  // namespace kt
