#include "socket_io.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <thread>

#include "descriptor.h"
#include "tcp_connect.h"

namespace kt {
namespace {

bool ConnectionGone(int error) {
  return error == EPIPE || error == ECONNRESET || error == ENOTCONN || error == ETIMEDOUT ||
         error == EHOSTUNREACH || error == ENETUNREACH || error == ECONNABORTED;
}

// Acknowledges received data at once instead of some 40 ms later. A server
// that waits for the acknowledgement of its last segment before it sends the
// next small one (Nagle's algorithm) would otherwise hold a reply's second
// line back that long. The kernel turns quick acknowledgement off again by
// itself, so it is asked for after every receive. Only a hint: a failure
// costs time, not data.
void QuickAck(int fd) {
  const int on = 1;
  static_cast<void>(setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on));
}

}  // namespace

int ConnectToServer(const DeviceString& device,
                    const std::function<bool(int fd, Clock::time_point deadline)>& handshake) {
  constexpr auto kPause = std::chrono::milliseconds(50);
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + kConnectBudget - kRefusalWait;
  const Clock::time_point retryUntil = start + kBusyRetry;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      errno = ETIMEDOUT;
      return -1;
    }
    const int fd = ConnectTcp(device.host, device.port, left);
    if (fd < 0) {
      return -1;  // refused, unreachable or unresolvable: trying again changes nothing
    }
    errno = 0;
    const bool shook = !handshake || handshake(fd, deadline);
    const bool turnedAway = shook ? PeerHangsUpWithin(fd, kRefusalWait) : errno == ECONNRESET;
    if (shook && !turnedAway) {
      return fd;
    }
    const int cause = turnedAway ? EBUSY : errno;
    static_cast<void>(CloseSocket(fd));  // nothing reached the line
    if (!turnedAway || Clock::now() + kPause >= retryUntil) {
      errno = cause;
      return -1;
    }
    std::this_thread::sleep_for(kPause);
  }
}

IoStatus SendAll(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int ready = WaitFor(fd, POLLOUT, Clock::now() + kWriteStall);
      if (ready == 0) {
        return IoStatus::kLost;  // the server takes nothing any more
      }
      if (ready < 0) {
        return IoStatus::kFailure;
      }
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return n < 0 && !ConnectionGone(errno) ? IoStatus::kFailure : IoStatus::kLost;
    }
  }
  return IoStatus::kOk;
}

IoStatus ReceiveSome(int fd, char* buffer, std::size_t size, Clock::time_point deadline,
                     std::size_t& received) {
  received = 0;
  for (;;) {
    const int ready = WaitFor(fd, POLLIN, deadline);
    if (ready == 0) {
      return IoStatus::kTimeout;
    }
    if (ready < 0) {
      return IoStatus::kFailure;
    }
    const ssize_t n = ::recv(fd, buffer, size, 0);
    if (n > 0) {
      QuickAck(fd);
      received = static_cast<std::size_t>(n);
      return IoStatus::kOk;
    }
    if (n == 0) {
      return IoStatus::kLost;  // the server ended the connection
    }
    if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      return ConnectionGone(errno) ? IoStatus::kLost : IoStatus::kFailure;
    }
  }
}

IoStatus DiscardArrived(int fd,
                        const std::function<IoStatus(char* bytes, std::size_t size)>& seen) {
  int arrived = 0;
  if (::ioctl(fd, FIONREAD, &arrived) != 0) {
    return ConnectionGone(errno) ? IoStatus::kLost : IoStatus::kFailure;
  }
  char buffer[512];
  auto left = static_cast<std::size_t>(std::max(arrived, 0));
  while (left > 0) {
    const ssize_t n = ::recv(fd, buffer, std::min(left, sizeof buffer), MSG_DONTWAIT);
    if (n > 0) {
      left -= static_cast<std::size_t>(n);
      const IoStatus status = seen ? seen(buffer, static_cast<std::size_t>(n)) : IoStatus::kOk;
      if (status != IoStatus::kOk) {
        return status;
      }
    } else if (n == 0) {
      return IoStatus::kLost;  // the server ended the connection
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      break;
    } else if (errno != EINTR) {
      return ConnectionGone(errno) ? IoStatus::kLost : IoStatus::kFailure;
    }
  }
  return IoStatus::kOk;
}

bool CloseSocket(int fd) {
  return fd < 0 || ::close(fd) == 0;
}

SocketTransport::~SocketTransport() {
  static_cast<void>(SocketTransport::Close());
}

bool SocketTransport::Close() {
  const int fd = fd_;
  fd_ = -1;
  return CloseSocket(fd);
}

}  // namespace kt
