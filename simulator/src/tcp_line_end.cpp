/*
 * Serves a serial line to one TCP client at a time through non-blocking sockets. The constructor
 * resolves the endpoint, listens and records the bound address; addWatches then offers the
 * listener for polling and handleWatches takes a waiting connection. Received bytes go from read
 * to the caller, through codec_ when Telnet is spoken. Outgoing bytes pass through output_, where
 * sent_ marks how far the socket has taken them, so a partial send can resume later. A failed
 * transfer or the end of the stream leads to dropClient, which clears the session and leaves a
 * note for takeHangup.
 */
#include "tcp_line_end.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "fd_flags.h"

namespace ktsim {

namespace {

// Connections the kernel may queue until accept() takes them, such as the next client while a
// finished one is still being read.
constexpr int kBacklog = 4;

// Owns the result of getaddrinfo, so the list is freed when the constructor throws too. Not
// copyable, as a second owner would free it again.
struct AddressList {
  addrinfo* head = nullptr;
  AddressList() = default;
  ~AddressList() {
    if (head != nullptr) {
      ::freeaddrinfo(head);
    }
  }
  AddressList(const AddressList&) = delete;
  AddressList& operator=(const AddressList&) = delete;
  AddressList(AddressList&&) = delete;
  AddressList& operator=(AddressList&&) = delete;
};

void setOption(int fd, int level, int name, int value) {
  // Each option only refines the socket; it works without them.
  static_cast<void>(::setsockopt(fd, level, name, &value, sizeof value));
}

// A socket listening on `address`, or -1 with errno set.
int listenOn(const addrinfo& address) {
  const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          address.ai_protocol);
  if (fd < 0) {
    return -1;
  }
  // Lets a restarted server bind while connections of an earlier run linger in TIME_WAIT; it has
  // to be set before bind.
  setOption(fd, SOL_SOCKET, SO_REUSEADDR, 1);
  if (address.ai_family == AF_INET6) {
    setOption(fd, IPPROTO_IPV6, IPV6_V6ONLY, 1);  // exactly the address asked for
  }
  if (::bind(fd, address.ai_addr, address.ai_addrlen) != 0 || ::listen(fd, kBacklog) != 0) {
    // close may overwrite errno, which the caller reads as the reason for the -1.
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// Asks the socket instead of repeating the endpoint's text, because with port 0 the system picks
// the real port during bind.
std::string boundAddress(int fd) {
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0) {
    throw std::runtime_error(std::string("cannot read the listening address: ") +
                             std::strerror(errno));
  }
  std::array<char, NI_MAXHOST> host{};
  std::array<char, NI_MAXSERV> port{};
  const int failure =
      ::getnameinfo(reinterpret_cast<const sockaddr*>(&storage), length, host.data(), host.size(),
                    port.data(), port.size(), NI_NUMERICHOST | NI_NUMERICSERV);
  if (failure != 0) {
    throw std::runtime_error(std::string("cannot read the listening address: ") +
                             ::gai_strerror(failure));
  }
  if (storage.ss_family == AF_INET6) {
    return "[" + std::string(host.data()) + "]:" + port.data();
  }
  return std::string(host.data()) + ":" + port.data();
}

}  // namespace

TcpLineEnd::TcpLineEnd(const NetworkEndpoint& endpoint)
    : telnet_(endpoint.protocol == NetworkProtocol::Rfc2217) {
  const std::optional<HostPort> hostPort = parseHostPort(endpoint.address);
  if (!hostPort) {
    throw std::invalid_argument("'" + endpoint.address + "' is not HOST:PORT");
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  AddressList addresses;
  if (const int error =
          ::getaddrinfo(hostPort->host.c_str(), hostPort->port.c_str(), &hints, &addresses.head);
      error != 0) {
    throw std::runtime_error("cannot resolve " + hostPort->host + ": " + ::gai_strerror(error));
  }
  int lastError = 0;
  // Stops at the first address that listens. When none does, lastError holds the reason of the
  // last attempt.
  for (const addrinfo* address = addresses.head; address != nullptr && listener_ < 0;
       address = address->ai_next) {
    listener_ = listenOn(*address);
    lastError = errno;
  }
  if (listener_ < 0) {
    throw std::runtime_error("cannot listen on " + endpoint.address + ": " +
                             std::strerror(lastError));
  }
  // No destructor runs for an object whose constructor throws, so the listener has to be closed
  // here.
  try {
    address_ = boundAddress(listener_);
  } catch (...) {
    closeFd(listener_);
    throw;
  }
}

TcpLineEnd::~TcpLineEnd() {
  closeClient();
  closeFd(listener_);
}

void TcpLineEnd::addWatches(std::vector<pollfd>& fds) const {
  // A client that has closed its side is still being read; the next one is taken once it
  // is done, not refused.
  fds.push_back(pollfd{listener_, peerClosed() ? short{0} : short{POLLIN}, 0});
}

bool TcpLineEnd::peerClosed() const {
  if (client_ < 0) {
    return false;
  }
  // The zero timeout keeps this from blocking. POLLRDHUP has to be requested, while POLLHUP and
  // POLLERR are reported regardless.
  pollfd poller{client_, POLLRDHUP, 0};
  return ::poll(&poller, 1, 0) > 0 && (poller.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// Relies on the listener being the first entry of the span, the one addWatches pushes.
void TcpLineEnd::handleWatches(std::span<const pollfd> fds) {
  if (!fds.empty() && (fds.front().revents & POLLIN) != 0) {
    accept();
  }
}

void TcpLineEnd::accept() {
  while (true) {
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      return;  // nobody else waiting (or a connection that went before it was taken)
    }
    if (client_ >= 0) {
      closeFd(fd);  // one client at a time
      continue;
    }
    setOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
    client_ = fd;
    // A fresh codec per client, so that negotiated options and half-read commands do not carry
    // over.
    codec_ = telnet_ ? std::make_unique<TelnetCodec>() : nullptr;
    output_.clear();
    sent_ = 0;
  }
}

void TcpLineEnd::closeClient() {
  // client_ becomes -1 before the close, so a later load cannot yield a number the system has
  // already reused.
  int fd = client_.exchange(-1);
  closeFd(fd);
}

void TcpLineEnd::dropClient() {
  closeClient();
  codec_.reset();
  std::string().swap(output_);  // its memory too
  sent_ = 0;
  waiting_ = 0;
  hungUp_ = true;
}

bool TcpLineEnd::takeHangup() {
  const bool hungUp = hungUp_;
  hungUp_ = false;
  return hungUp;
}

void TcpLineEnd::read(std::size_t maxBytes, std::string& line) {
  if (client_ < 0) {
    return;
  }
  std::array<char, kChunkBytes> buffer{};
  const ssize_t got = ::recv(client_, buffer.data(), std::min(maxBytes, buffer.size()), 0);
  // A result of 0 means the end of the stream, so maxBytes has to be at least 1. The three
  // excluded errors are temporary and keep the client.
  if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    dropClient();
    return;
  }
  if (got < 0) {
    return;
  }
  const std::string_view bytes(buffer.data(), static_cast<std::size_t>(got));
  if (codec_ == nullptr) {
    line += bytes;
    return;
  }
  std::string answers;
  codec_->decode(bytes, line, answers);
  if (!answers.empty()) {
    // Answers queue behind bytes still unsent, so they cannot split an escaped pair or overtake
    // line data.
    output_ += answers;
    flushOwnOutput();
  }
}

// Takes the whole line or nothing: 0 while there is no client or earlier bytes are still unsent.
// The result counts line bytes, not network bytes: three bytes with one 0xFF among them become
// four for Telnet, yet 3 is returned.
std::size_t TcpLineEnd::write(std::string_view line) {
  flushOwnOutput();
  if (client_ < 0 || sent_ < output_.size()) {
    return 0;
  }
  output_.clear();
  sent_ = 0;
  if (codec_ != nullptr) {
    TelnetCodec::encode(line, output_);
  } else {
    output_ = line;
  }
  flushOwnOutput();
  return line.size();
}

// Sends until the socket is full, and keeps the rest for the next call. If 6 of 10 bytes go out
// before EAGAIN, sent_ is 6 and waiting_ becomes 4. MSG_NOSIGNAL turns a write to a broken
// connection into an error instead of a SIGPIPE.
void TcpLineEnd::flushOwnOutput() {
  while (client_ >= 0 && sent_ < output_.size()) {
    const ssize_t put =
        ::send(client_, output_.data() + sent_, output_.size() - sent_, MSG_NOSIGNAL);
    if (put < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        dropClient();
      }
      break;
    }
    sent_ += static_cast<std::size_t>(put);
  }
  if (sent_ == output_.size()) {
    output_.clear();
    sent_ = 0;
  }
  waiting_ = output_.size() - sent_;
}

std::size_t TcpLineEnd::waitingFromClient() const {
  int queued = 0;
  if (client_ < 0 || ::ioctl(client_, FIONREAD, &queued) != 0 || queued < 0) {
    return 0;
  }
  return static_cast<std::size_t>(queued);
}

}  // namespace ktsim
