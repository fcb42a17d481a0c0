#include "serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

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

bool MakeBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

}  // namespace

bool SerialPort::Open(const char* path) {
  next_ = 0;
  end_ = 0;
  // Non-blocking so that a line without carrier cannot hold the open.
  const int fd = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool ok = isatty(fd) == 1 && ioctl(fd, TIOCEXCL) == 0 &&
                  flock(fd, LOCK_EX | LOCK_NB) == 0 && MakeBlocking(fd) && ApplyLineSettings(fd) &&
                  HoldModemLinesOff(fd);
  if (!ok) {
    // The open failed already; a failing close changes nothing for the caller.
    static_cast<void>(::close(fd));
    return false;
  }
  fd_ = fd;
  return true;
}

bool SerialPort::Close() {
  const int fd = fd_;
  fd_ = -1;
  next_ = 0;
  end_ = 0;
  // Exclusive use is a flag of the terminal, not of this descriptor: give it
  // back, or the next open of a device that someone else keeps open (such as
  // a pseudo-terminal) is refused. A device that never took it may refuse.
  static_cast<void>(ioctl(fd, TIOCNXCL));
  return ::close(fd) == 0;
}

bool SerialPort::Drain() {
  while (tcdrain(fd_) != 0) {
    if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

std::size_t SerialPort::Write(const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      break;
    }
  }
  return done;
}

SerialPort::ReadResult SerialPort::ReadByte(unsigned char& byte) {
  if (next_ < end_) {
    byte = input_[next_++];
    return ReadResult::kByte;
  }
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kReadTimeoutMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left < 0) {
      return ReadResult::kTimeout;
    }
    pollfd pfd{fd_, POLLIN, 0};
    const int ready = ::poll(&pfd, 1, static_cast<int>(left));
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      return ReadResult::kFailure;
    }
    if (ready == 0) {
      return ReadResult::kTimeout;
    }
    if ((pfd.revents & POLLIN) == 0) {
      return ReadResult::kFailure;  // hang-up or error without data
    }
    const ssize_t n = ::read(fd_, input_, sizeof input_);
    if (n > 0) {
      next_ = 1;
      end_ = static_cast<std::size_t>(n);
      byte = input_[0];
      return ReadResult::kByte;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    return ReadResult::kFailure;
  }
}

std::string DefaultDevicePath(int port) {
  return "/dev/ttyS" + std::to_string(port - 1);
}

}  // namespace kt
