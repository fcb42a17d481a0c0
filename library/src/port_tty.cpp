// The POSIX terminal transport: the only file that knows termios, poll and the
// descriptor flags. The descriptor stays non-blocking, so that no read or write can
// hang when another reader of the same terminal takes the bytes first.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "descriptor.h"
#include "transport.h"

namespace kt {
namespace {

bool ApplyLineSettings(int fd) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) {
    return false;
  }
  cfmakeraw(&tio);  // no translation, no echo, 8 bits, no parity
  tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  if (cfsetispeed(&tio, B9600) != 0 || cfsetospeed(&tio, B9600) != 0) {
    return false;
  }
  return tcsetattr(fd, TCSANOW, &tio) == 0;
}

// DTR and RTS held off. Devices without modem lines (pseudo-terminals) refuse
// the request with ENOTTY or EINVAL; for them there is nothing to hold off.
bool HoldModemLinesOff(int fd) {
  int lines = TIOCM_DTR | TIOCM_RTS;
  if (ioctl(fd, TIOCMBIC, &lines) == 0) {
    return true;
  }
  return errno == ENOTTY || errno == EINVAL;
}

// How long a lock may outlive its owner's close. Whatever looks at another process's open
// files (lsof, fuser, a line server's look at who holds its device) holds each of them for
// a moment, and a file closed then keeps its lock until that look lets go.
constexpr std::chrono::milliseconds kLingeringLockTime{100};
constexpr std::chrono::milliseconds kLockRetryPause{2};

// The advisory lock that programs sharing serial ports take; false with errno
// EWOULDBLOCK when another program holds it.
bool LockAgainstOtherPrograms(int fd) {
  const auto until = std::chrono::steady_clock::now() + kLingeringLockTime;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until) {
      return false;
    }
    std::this_thread::sleep_for(kLockRetryPause);
  }
  return true;
}

// Closes a descriptor whose open took the exclusive use, giving that back first; errno is
// kept.
void CloseGivingBackExclusiveUse(int fd) {
  const int cause = errno;
  static_cast<void>(ioctl(fd, TIOCNXCL));
  errno = cause;
  CloseKeepingErrno(fd);
}

IoStatus ReadFrom(int fd, char* buffer, std::size_t size, Clock::time_point deadline,
                  std::size_t& received) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left < 0) {
      return IoStatus::kTimeout;
    }
    pollfd pfd{fd, POLLIN, 0};
    const int ready = ::poll(&pfd, 1, static_cast<int>(left));
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      return IoStatus::kFailure;
    }
    if (ready == 0) {
      return IoStatus::kTimeout;
    }
    if ((pfd.revents & POLLIN) == 0) {
      return IoStatus::kFailure;  // hang-up or error without data
    }
    const ssize_t n = ::read(fd, buffer, size);
    if (n > 0) {
      received = static_cast<std::size_t>(n);
      return IoStatus::kOk;
    }
    // Someone else may have taken the bytes since poll: wait again until the deadline.
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
      continue;
    }
    return IoStatus::kFailure;
  }
}

// Waits without a time-out until the terminal takes output again.
bool WaitWritable(int fd) {
  for (;;) {
    pollfd pfd{fd, POLLOUT, 0};
    if (::poll(&pfd, 1, -1) >= 0) {
      return (pfd.revents & POLLOUT) != 0;  // not on hang-up or error alone
    }
    if (errno != EINTR) {
      return false;
    }
  }
}

IoStatus WriteTo(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitWritable(fd)) {
        return IoStatus::kFailure;
      }
    } else if (n == 0 || errno != EINTR) {
      return IoStatus::kFailure;
    }
  }
  return IoStatus::kOk;
}

class TtyTransport final : public Transport {
 public:
  explicit TtyTransport(int fd) : fd_(fd) {}
  ~TtyTransport() override { static_cast<void>(TtyTransport::Close()); }
  TtyTransport(const TtyTransport&) = delete;
  TtyTransport& operator=(const TtyTransport&) = delete;

  IoStatus ReadSome(char* buffer, std::size_t size, Clock::time_point deadline,
                    std::size_t& received) override {
    return ReadFrom(fd_, buffer, size, deadline, received);
  }

  IoStatus Discard() override {
    return tcflush(fd_, TCIFLUSH) == 0 ? IoStatus::kOk : IoStatus::kFailure;
  }

  IoStatus WriteAll(const char* data, std::size_t size) override {
    return WriteTo(fd_, data, size);
  }

  IoStatus Drain() override {
    while (tcdrain(fd_) != 0) {
      if (errno != EINTR) {
        return IoStatus::kFailure;
      }
    }
    return IoStatus::kOk;
  }

  bool Close() override {
    const int fd = fd_;
    fd_ = -1;
    if (fd < 0) {
      return true;
    }
    // Exclusive use is a flag of the terminal, not of this descriptor: give it
    // back, or the next open of a device that someone else keeps open (such as
    // a pseudo-terminal) is refused. A device that never took it may refuse.
    static_cast<void>(ioctl(fd, TIOCNXCL));
    // Linux releases the descriptor even when close reports an error.
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

}  // namespace

TransportPtr OpenTty(const std::string& path) {
  // Non-blocking, also so that a line without carrier cannot hold the open.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return nullptr;
  }
  // The lock before the exclusive use: a port that another program holds is left as it
  // was, and the exclusive use is taken only by the one who then has the port.
  if (isatty(fd) != 1 || !LockAgainstOtherPrograms(fd) || ioctl(fd, TIOCEXCL) != 0) {
    CloseKeepingErrno(fd);  // errno keeps the open's cause
    return nullptr;
  }
  if (!ApplyLineSettings(fd) || !HoldModemLinesOff(fd)) {
    CloseGivingBackExclusiveUse(fd);
    return nullptr;
  }
  TransportPtr transport = MakeTransport<TtyTransport>(fd);
  if (!transport) {
    CloseGivingBackExclusiveUse(fd);
  }
  return transport;
}

}  // namespace kt
