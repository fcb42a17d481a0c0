#include "tcp_connect.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "descriptor.h"

namespace kt {
namespace {

using Clock = std::chrono::steady_clock;

struct Address {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family = AF_UNSPEC;
};

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

addrinfo StreamHints(int flags) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  hints.ai_flags = flags;
  return hints;
}

void CopyAddresses(const addrinfo* list, std::vector<Address>& out) {
  for (const addrinfo* a = list; a != nullptr; a = a->ai_next) {
    if (a->ai_addrlen > sizeof(sockaddr_storage)) {
      continue;
    }
    Address address;
    std::memcpy(&address.storage, a->ai_addr, a->ai_addrlen);
    address.length = a->ai_addrlen;
    address.family = a->ai_family;
    out.push_back(address);
  }
}

// A name lookup that runs in the background so that the caller can give up
// on a resolver that does not answer. The request and its result belong to
// whichever of caller and completion notice lets go last.
struct Lookup {
  gaicb request{};
  addrinfo hints{};
  std::string host;
  std::string port;
  std::atomic<int> holders{2};
};

void Release(Lookup* lookup) {
  if (lookup->holders.fetch_sub(1) == 1) {
    if (lookup->request.ar_result != nullptr) {
      freeaddrinfo(lookup->request.ar_result);
    }
    delete lookup;
  }
}

void LookupDone(sigval value) {
  Release(static_cast<Lookup*>(value.sival_ptr));
}

bool ResolveName(const std::string& host, const std::string& port, Clock::time_point deadline,
                 std::vector<Address>& out) {
  auto* lookup = new Lookup;
  lookup->host = host;
  lookup->port = port;
  lookup->hints = StreamHints(AI_NUMERICSERV);
  lookup->request.ar_name = lookup->host.c_str();
  lookup->request.ar_service = lookup->port.c_str();
  lookup->request.ar_request = &lookup->hints;
  sigevent notice{};
  notice.sigev_notify = SIGEV_THREAD;
  notice.sigev_notify_function = LookupDone;
  notice.sigev_value.sival_ptr = lookup;
  gaicb* requests[] = {&lookup->request};
  if (getaddrinfo_a(GAI_NOWAIT, requests, 1, &notice) != 0) {
    delete lookup;  // not queued: no notice will come
    errno = EAGAIN;
    return false;
  }
  for (;;) {
    const int ms = MillisecondsUntil(deadline);
    const timespec wait{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    const int waited = gai_suspend(requests, 1, &wait);
    if (waited == 0 || waited == EAI_ALLDONE || gai_error(&lookup->request) != EAI_INPROGRESS) {
      break;
    }
    if (waited == EAI_AGAIN || ms == 0) {
      Release(lookup);  // time is up; the completion notice frees the rest
      errno = ETIMEDOUT;
      return false;
    }
    // EAI_INTR: a signal came in; wait on.
  }
  const bool resolved = gai_error(&lookup->request) == 0;
  if (resolved) {
    CopyAddresses(lookup->request.ar_result, out);
  }
  Release(lookup);
  if (!resolved || out.empty()) {
    errno = ENXIO;  // no such host
    return false;
  }
  return true;
}

bool Resolve(const std::string& host, const std::string& port, Clock::time_point deadline,
             std::vector<Address>& out) {
  const addrinfo hints = StreamHints(AI_NUMERICHOST | AI_NUMERICSERV);
  addrinfo* list = nullptr;
  const int literal = getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
  if (literal == 0) {
    CopyAddresses(list, out);
    freeaddrinfo(list);
    return !out.empty();
  }
  if (literal != EAI_NONAME) {
    errno = ENXIO;
    return false;
  }
  return ResolveName(host, port, deadline, out);
}

// A non-blocking connect, waited for until `deadline`.
bool ConnectOne(int fd, const Address& address, Clock::time_point deadline) {
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0) {
    return true;
  }
  if (errno != EINPROGRESS && errno != EINTR) {
    return false;
  }
  const int ready = WaitFor(fd, POLLOUT, deadline);
  if (ready == 0) {
    errno = ETIMEDOUT;
  }
  if (ready <= 0) {
    return false;
  }
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
    return false;
  }
  errno = error;
  return error == 0;
}

}  // namespace

int ConnectTcp(const std::string& host, const std::string& port, std::chrono::milliseconds budget) {
  const Clock::time_point deadline = Clock::now() + budget;
  std::vector<Address> addresses;
  if (!Resolve(host, port, deadline, addresses)) {
    return -1;
  }
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    // Each address gets an equal share of what is left, so that one that
    // drops packets cannot use up the time of those after it.
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) {
      errno = ETIMEDOUT;
      return -1;
    }
    const auto share = left / static_cast<long>(addresses.size() - i);
    const int fd =
        ::socket(addresses[i].family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
      continue;
    }
    if (!ConnectOne(fd, addresses[i], Clock::now() + share)) {
      CloseKeepingErrno(fd);  // nothing was sent on it
      continue;
    }
    const int on = 1;
    if (setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
      CloseKeepingErrno(fd);  // nothing was sent on it
      return -1;
    }
    return fd;
  }
  return -1;
}

bool PeerHangsUpWithin(int fd, std::chrono::milliseconds wait) {
  // Only the end of the peer's stream wakes this, not its data. A hang-up, an error or a
  // failing poll all count.
  return WaitFor(fd, POLLRDHUP, Clock::now() + wait) != 0;
}

}  // namespace kt
