/*
 * Gives tests a client with time-outs over a terminal device or a TCP connection. Both
 * constructors leave fd_ open and non-blocking, and the other methods depend on that: they wait in
 * poll() and then transfer what is possible at once. Methods with a time-out turn it into one
 * steady-clock deadline at the start, so data arriving in pieces does not extend it. Failed system
 * calls are thrown as exceptions, while a time-out is an ordinary empty or false result.
 */
#include "line_client.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "kt47200m_sim/network_endpoint.h"

namespace ktsim::testing {

namespace {

[[noreturn]] void fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Reads one byte, waiting until `deadline`; nothing on time-out.
std::optional<char> readByte(int fd, std::chrono::steady_clock::time_point deadline) {
  while (true) {
    // Rounding up keeps a remainder such as 0.4 ms from becoming 0, which would report a time-out
    // before the deadline.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd poller{fd, POLLIN, 0};
    // A negative time-out would make poll() wait without limit, hence the floor of 0. A deadline
    // already reached still gets one poll, which readAvailable() relies on.
    const int ready = ::poll(&poller, 1, static_cast<int>(std::max<long>(left.count(), 0)));
    if (ready < 0 && errno != EINTR) {
      fail("poll");
    }
    if (ready > 0) {
      char byte = 0;
      const ssize_t got = ::read(fd, &byte, 1);
      if (got == 1) {
        return byte;
      }
      if (got < 0 && errno != EINTR && errno != EAGAIN) {
        fail("read");
      }
    } else if (ready == 0) {
      return std::nullopt;
    }
  }
}

}  // namespace

LineClient::LineClient(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    fail("open");
  }
  termios settings{};
  // The destructor does not run when a constructor throws, so the descriptor is closed by hand on
  // each failure after open().
  if (::tcgetattr(fd_, &settings) != 0) {
    ::close(fd_);
    fail("tcgetattr");
  }
  // Raw mode turns off echo, line buffering and CR/LF translation, so the bytes pass unchanged.
  cfmakeraw(&settings);
  if (::tcsetattr(fd_, TCSANOW, &settings) != 0) {
    ::close(fd_);
    fail("tcsetattr");
  }
}

LineClient::LineClient(const TcpAddress& address) {
  const std::optional<HostPort> hostPort = parseHostPort(address.address);
  if (!hostPort) {
    throw std::invalid_argument("not HOST:PORT: " + address.address);
  }
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // getaddrinfo() reports failure through its return value, so this does not go through fail().
  if (::getaddrinfo(hostPort->host.c_str(), hostPort->port.c_str(), &hints, &found) != 0) {
    throw std::runtime_error("cannot resolve " + address.address);
  }
  fd_ = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The outcome is kept in a variable so that the address list, which connect() still reads, can
  // be freed on both paths.
  const bool connected = fd_ >= 0 && ::connect(fd_, found->ai_addr, found->ai_addrlen) == 0;
  ::freeaddrinfo(found);
  if (!connected) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fail("connect");
  }
  socket_ = true;
  // Set only after connect(), which could otherwise return before the connection is made.
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) != 0) {
    ::close(fd_);
    fail("fcntl");
  }
}

bool LineClient::closedByPeer(std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::array<char, 256> sink{};
  while (true) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd poller{fd_, POLLIN, 0};
    if (::poll(&poller, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) {
      return false;
    }
    const ssize_t got = ::read(fd_, sink.data(), sink.size());
    // An orderly close reads as 0 bytes and an abortive one as ECONNRESET; both count as closed.
    if (got == 0 || (got < 0 && errno == ECONNRESET)) {
      return true;
    }
  }
}

LineClient::~LineClient() {
  static_cast<void>(::close(fd_));
}

void LineClient::write(std::string_view bytes) const {
  while (!bytes.empty()) {
    const std::size_t put = writeSome(bytes);
    bytes.remove_prefix(put);
    // With nothing taken, wait up to 100 ms for room and try again. The result of poll() does not
    // matter, since the next writeSome() finds out. There is no overall time limit.
    if (put == 0) {
      pollfd poller{fd_, POLLOUT, 0};
      static_cast<void>(::poll(&poller, 1, 100));
    }
  }
}

std::size_t LineClient::writeSome(std::string_view bytes) const {
  // A connection the server closed makes the write fail instead of killing the test.
  const ssize_t put = socket_ ? ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                              : ::write(fd_, bytes.data(), bytes.size());
  if (put < 0 && errno != EINTR && errno != EAGAIN) {
    fail("write");
  }
  // 0 means that the other side takes nothing at the moment, which write() answers by waiting.
  return put > 0 ? static_cast<std::size_t>(put) : 0;
}

std::optional<std::string> LineClient::read(std::size_t count,
                                            std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string bytes;
  std::array<char, 4096> buffer{};
  while (bytes.size() < count) {
    // This waits for one byte, and the read below collects the rest in bulk. Its size is capped by
    // what is missing, so with `count` 5 it takes at most 4 and later bytes stay for the next
    // call.
    const std::optional<char> byte = readByte(fd_, deadline);
    if (!byte) {
      return std::nullopt;
    }
    bytes += *byte;
    // Whatever else is there already, without waiting.
    const ssize_t got = ::read(fd_, buffer.data(), std::min(buffer.size(), count - bytes.size()));
    if (got > 0) {
      bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
  }
  return bytes;
}

std::optional<std::string> LineClient::readLine(std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string line;
  // Going byte by byte leaves everything after the LF unread, as there is no buffer to put it back
  // into. On a time-out the part already read is dropped.
  while (line.empty() || line.back() != '\n') {
    const std::optional<char> byte = readByte(fd_, deadline);
    if (!byte) {
      return std::nullopt;
    }
    line += *byte;
  }
  return line;
}

std::string LineClient::readAvailable() const {
  std::string bytes;
  std::array<char, 4096> buffer{};
  while (const std::optional<char> byte = readByte(fd_, std::chrono::steady_clock::now())) {
    bytes += *byte;
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got > 0) {
      bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
  }
  return bytes;
}

}  // namespace ktsim::testing
