/*
 * Waits on a descriptor until an absolute deadline, and closes one without disturbing errno.
 */
#include "descriptor.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace kt {

int WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    // Rounding up keeps a remaining 0.4 ms from becoming a zero timeout, so poll does not give up
    // before the deadline.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    pollfd pfd{fd, events, 0};
    const int ready = ::poll(&pfd, 1, left > 0 ? static_cast<int>(left) : 0);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    return ready < 0 ? -1 : ready;
  }
}

void CloseKeepingErrno(int fd) {
  const int cause = errno;
  static_cast<void>(::close(fd));
  errno = cause;
}

}  // namespace kt
