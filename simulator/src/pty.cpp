#include "kt47200m_sim/pty.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): posix_openpt and friends
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "device_holders.h"
#include "fd_flags.h"

namespace ktsim {

namespace {

[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

std::string slaveName(int master) {
  constexpr std::size_t kNameCapacity = 128;
  std::array<char, kNameCapacity> name{};
  const int error = ptsname_r(master, name.data(), name.size());
  if (error != 0) {
    errno = error;
    fail("ptsname_r");
  }
  return name.data();
}

}  // namespace

Pty::Pty() {
  try {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
      fail("posix_openpt");
    }
    setCloseOnExec(master_);
    if (grantpt(master_) != 0) {
      fail("grantpt");
    }
    if (unlockpt(master_) != 0) {
      fail("unlockpt");
    }
    slavePath_ = slaveName(master_);
    // O_APPEND means nothing to a terminal. It marks this open file, and its copies in
    // children forked by this process, as the server's own: not a client.
    slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_APPEND);
    if (slave_ < 0) {
      fail("open pty slave");
    }
    termios settings{};
    if (tcgetattr(slave_, &settings) != 0) {
      fail("tcgetattr");
    }
    cfmakeraw(&settings);
    if (tcsetattr(slave_, TCSANOW, &settings) != 0) {
      fail("tcsetattr");
    }
    setNonBlocking(master_);
  } catch (...) {
    closeFd(slave_);
    closeFd(master_);
    throw;
  }
}

std::size_t Pty::pendingFromSlave() const {
  // poll() first waits for the kernel to move bytes that are still on their way into the
  // read queue, so that FIONREAD sees everything the client's write() has handed over.
  pollfd poller{master_, POLLIN, 0};
  if (::poll(&poller, 1, 0) < 0) {
    return 0;
  }
  const std::size_t queued = readableFromSlave();
  return queued == 0 && (poller.revents & POLLIN) != 0 ? 1 : queued;
}

std::size_t Pty::readableFromSlave() const {
  int queued = 0;
  if (::ioctl(master_, FIONREAD, &queued) != 0 || queued < 0) {
    return 0;
  }
  return static_cast<std::size_t>(queued);
}

bool Pty::holdSlaveOutput(bool hold) const {
  return ::tcflow(slave_, hold ? TCOOFF : TCOON) == 0;
}

bool Pty::slaveOpenElsewhere() const {
  struct stat info {};
  return ::fstat(slave_, &info) == 0 && heldElsewhere(info.st_rdev, O_APPEND);
}

bool Pty::discardUnreadBySlave() const {
  return ::tcflush(slave_, TCIFLUSH) == 0;
}

bool Pty::releaseExclusiveUse() const {
  int exclusive = 0;
  return ::ioctl(slave_, TIOCGEXCL, &exclusive) == 0 && exclusive != 0 &&
         ::ioctl(slave_, TIOCNXCL) == 0;
}

Pty::~Pty() {
  closeFd(slave_);
  closeFd(master_);
}

}  // namespace ktsim
