#include "close_fault.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>

// The linker sends calls of close() here and names the C library's close() __real_close.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" int __real_close(int fd);
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" int __wrap_close(int fd);

namespace {

std::atomic<bool> g_armed{false};
std::atomic<dev_t> g_device{0};

bool IsChosenDevice(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISCHR(info.st_mode) && info.st_rdev == g_device.load();
}

}  // namespace

// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" int __wrap_close(int fd) {
  if (g_armed.load() && IsChosenDevice(fd)) {
    static_cast<void>(__real_close(fd));  // released all the same
    errno = EIO;
    return -1;
  }
  return __real_close(fd);
}

namespace close_fault {

bool Arm(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    return false;
  }
  g_device = info.st_rdev;
  g_armed = true;
  return true;
}

void Disarm() {
  g_armed = false;
}

}  // namespace close_fault
