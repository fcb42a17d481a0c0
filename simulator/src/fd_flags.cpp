#include "fd_flags.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ktsim {

void setNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
    throw std::system_error(errno, std::generic_category(), "fcntl(F_SETFL)");
  }
}

void setCloseOnExec(int fd) {
  const int flags = fcntl(fd, F_GETFD);
  if (flags < 0 || fcntl(fd, F_SETFD, flags | FD_CLOEXEC) < 0) {
    throw std::system_error(errno, std::generic_category(), "fcntl(F_SETFD)");
  }
}

void closeFd(int& fd) {
  if (fd >= 0) {
    // A failed close of a pipe or pty end leaves nothing to recover: the descriptor is
    // released either way.
    static_cast<void>(::close(fd));
    fd = -1;
  }
}

}  // namespace ktsim
