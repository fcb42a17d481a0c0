#include "flock_fault.h"

#include <atomic>
#include <cerrno>

// The linker sends calls of flock() here and names the C library's flock() __real_flock.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" int __real_flock(int fd, int operation);
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" int __wrap_flock(int fd, int operation);

namespace {

std::atomic<int> g_error{0};  // 0: calls pass through
std::atomic<int> g_calls{0};

}  // namespace

// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" int __wrap_flock(int fd, int operation) {
  ++g_calls;
  if (const int error = g_error.load(); error != 0) {
    errno = error;
    return -1;
  }
  return __real_flock(fd, operation);
}

namespace flock_fault {

Failing::Failing(int error) {
  g_error = error;
}

Failing::~Failing() {
  g_error = 0;
}

int Calls() {
  return g_calls.load();
}

}  // namespace flock_fault
