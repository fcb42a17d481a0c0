#include "socket_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace kt {
namespace {

// 1 ready, 0 deadline passed, -1 poll failed.
int WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd pfd{fd, events, 0};
    const int ready = ::poll(&pfd, 1, left > 0 ? static_cast<int>(left) : 0);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    return ready < 0 ? -1 : ready;
  }
}

bool ConnectionGone(int error) {
  return error == EPIPE || error == ECONNRESET || error == ENOTCONN || error == ETIMEDOUT ||
         error == EHOSTUNREACH || error == ENETUNREACH || error == ECONNABORTED;
}

}  // namespace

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

bool CloseSocket(int fd) {
  return fd < 0 || ::close(fd) == 0;
}

IoStatus DrainSocket(TransportLink& /*link*/) {
  return IoStatus::kOk;
}

bool CloseSocketLink(TransportLink& link) {
  const int fd = static_cast<int>(link.handle);
  link.handle = -1;
  return CloseSocket(fd);
}

}  // namespace kt
