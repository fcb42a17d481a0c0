#include "read_fault.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstddef>

// The linker sends calls of read() here and names the C library's read() __real_read.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" ssize_t __real_read(int fd, void* buffer, std::size_t size);
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" ssize_t __wrap_read(int fd, void* buffer, std::size_t size);

namespace {

// Read by every thread that calls read(), the simulator's among them.
std::atomic<bool> g_armed{false};
std::atomic<dev_t> g_device{0};
std::atomic<ino_t> g_inode{0};
std::atomic<read_fault::Mode> g_mode{read_fault::Mode::kError};
std::atomic<int> g_error{0};

bool IsChosenFile(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && info.st_dev == g_device.load() && info.st_ino == g_inode.load();
}

}  // namespace

// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" ssize_t __wrap_read(int fd, void* buffer, std::size_t size) {
  if (g_armed.load() && IsChosenFile(fd)) {
    if (g_mode.load() == read_fault::Mode::kEndOfFile) {
      return 0;
    }
    errno = g_error.load();
    return -1;
  }
  return __real_read(fd, buffer, size);
}

namespace read_fault {

bool Arm(const QString& path, Mode mode, int error) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
    return false;
  }
  g_device = info.st_dev;
  g_inode = info.st_ino;
  g_mode = mode;
  g_error = error;
  g_armed = true;
  return true;
}

void Disarm() {
  g_armed = false;
}

}  // namespace read_fault
