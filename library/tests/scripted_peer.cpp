/*
 * Plays the server end of a TCP connection by hand, using blocking sockets and letting poll supply
 * the time limits. The constructor stores the listening descriptor only after the whole setup has
 * worked. Accept then replaces the current connection, and reading, sending and dropping all act
 * on that one descriptor.
 */
#include "scripted_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace kt_test {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as no limit: 2.7 ms left gives 2, and a
// deadline 5 ms in the past gives 0, a mere look.
int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Also true on a hang-up or an error, so the recv that follows may return 0 or less. poll skips a
// negative descriptor, so without a connection this waits out `ms` and returns false.
bool Readable(int fd, int ms) {
  pollfd pfd{fd, POLLIN, 0};
  return ::poll(&pfd, 1, ms) > 0;
}

}  // namespace

ScriptedPeer::ScriptedPeer(int family, int backlog) {
  const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return;
  }
  // The port field stays 0, so bind picks a free port, which getsockname then reads back into this
  // address.
  sockaddr_storage address{};
  socklen_t length = 0;
  if (family == AF_INET6) {
    auto* a6 = reinterpret_cast<sockaddr_in6*>(&address);
    a6->sin6_family = AF_INET6;
    a6->sin6_addr = in6addr_loopback;
    length = sizeof *a6;
    host_ = "[::1]";
  } else {
    auto* a4 = reinterpret_cast<sockaddr_in*>(&address);
    a4->sin_family = AF_INET;
    a4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    length = sizeof *a4;
    host_ = "127.0.0.1";
  }
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(fd, backlog) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    static_cast<void>(::close(fd));  // this peer is unusable either way
    return;
  }
  port_ = std::to_string(ntohs(family == AF_INET6
                                   ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                                   : reinterpret_cast<sockaddr_in*>(&address)->sin_port));
  listener_ = fd;
}

ScriptedPeer::~ScriptedPeer() {
  Drop();
  if (listener_ >= 0) {
    static_cast<void>(::close(listener_));  // nothing to report in a destructor
  }
}

std::string ScriptedPeer::Url(const std::string& scheme) const {
  return scheme + "://" + host_ + ":" + port_;
}

bool ScriptedPeer::Accept(std::chrono::milliseconds limit) {
  // Happens before the wait, so the earlier connection is gone even when no new one comes.
  Drop();
  if (!Readable(listener_, static_cast<int>(limit.count()))) {
    return false;
  }
  connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  return connection_ >= 0;
}

std::string ScriptedPeer::Read(std::size_t count, std::chrono::milliseconds limit) {
  std::string bytes;
  const Clock::time_point deadline = Clock::now() + limit;
  while (bytes.size() < count && Readable(connection_, MillisecondsUntil(deadline))) {
    char buffer[4096];
    // Leaves bytes beyond `count` in the socket for the next call: for 5000, the first recv takes
    // at most 4096 and, if it got them all, the second at most 904.
    const std::size_t want = std::min(sizeof buffer, count - bytes.size());
    const ssize_t n = ::recv(connection_, buffer, want, 0);
    if (n <= 0) {
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

std::string ScriptedPeer::ReadAll(std::chrono::milliseconds quiet) {
  std::string bytes;
  // Each chunk starts the quiet period anew, so a client that keeps sending keeps this loop
  // running.
  while (Readable(connection_, static_cast<int>(quiet.count()))) {
    char buffer[4096];
    const ssize_t n = ::recv(connection_, buffer, sizeof buffer, 0);
    if (n <= 0) {
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

void ScriptedPeer::Send(const std::string& bytes) {
  // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a SIGPIPE
  // that would end the test program.
  if (::send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("the scripted peer could not send");
  }
}

void ScriptedPeer::Flood(const std::string& bytes, const std::function<bool()>& done,
                         std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  std::size_t sent = 0;  // of the current copy: a copy cut short is finished first
  while (!done() && std::chrono::steady_clock::now() < end) {
    const ssize_t n =
        ::send(connection_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // full, or gone
      continue;
    }
    // With 10 bytes of which 4 went out, `sent` is 4; when the other 6 follow, it wraps to 0 and a
    // new copy begins.
    sent = (sent + static_cast<std::size_t>(n)) % bytes.size();
  }
}

void ScriptedPeer::Drop(bool reset) {
  if (connection_ < 0) {
    return;
  }
  if (reset) {
    const linger abort{1, 0};  // close with a reset instead of an orderly end
    static_cast<void>(setsockopt(connection_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort));
  }
  static_cast<void>(::close(connection_));  // the connection is gone either way
  // Makes a repeated Drop, such as the destructor's, do nothing.
  connection_ = -1;
}

}  // namespace kt_test
