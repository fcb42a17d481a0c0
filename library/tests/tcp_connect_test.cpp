// Connecting to loopback endpoints: success, refusal, unresolvable names,
// a server that never accepts, IPv6, and servers that turn a client away.
#include "tcp_connect.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace kt {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// A listening TCP socket on a loopback address and a free port.
class Listener {
 public:
  explicit Listener(int family = AF_INET, int backlog = 8) {
    fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
      return;
    }
    sockaddr_storage address{};
    socklen_t length = 0;
    if (family == AF_INET6) {
      auto& a6 = reinterpret_cast<sockaddr_in6&>(address);
      a6.sin6_family = AF_INET6;
      a6.sin6_addr = in6addr_loopback;
      length = sizeof a6;
    } else {
      auto& a4 = reinterpret_cast<sockaddr_in&>(address);
      a4.sin_family = AF_INET;
      a4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      length = sizeof a4;
    }
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(fd_, backlog) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      Close();
      return;
    }
    const in_port_t port = family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                              : reinterpret_cast<sockaddr_in&>(address).sin_port;
    port_ = std::to_string(ntohs(port));
  }
  ~Listener() { Close(); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  bool ok() const { return fd_ >= 0; }
  const std::string& port() const { return port_; }
  int Accept() const { return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC); }
  void Close() {
    if (fd_ >= 0) {
      EXPECT_EQ(::close(fd_), 0);
      fd_ = -1;
    }
  }

 private:
  int fd_ = -1;
  std::string port_;
};

// Sends `text` on `fd` and reads it back on `peer`.
void ExpectBytesPass(int fd, int peer, const std::string& text) {
  ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
  std::string got(text.size(), '\0');
  ASSERT_EQ(::recv(peer, got.data(), got.size(), MSG_WAITALL), static_cast<ssize_t>(text.size()));
  EXPECT_EQ(got, text);
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(TcpConnect, ReachesListenersByAddressAndByName) {
  Listener listener;
  ASSERT_TRUE(listener.ok());
  // "localhost" may list ::1 first, where nothing listens: the next address is tried.
  for (const char* host : {"127.0.0.1", "localhost"}) {
    const int fd = ConnectTcp(host, listener.port());
    ASSERT_GE(fd, 0) << host;
    const int peer = listener.Accept();
    ASSERT_GE(peer, 0) << host;
    ExpectBytesPass(fd, peer, std::string("\x11\xFF\r\n", 4));
    EXPECT_EQ(::close(peer), 0);
    EXPECT_EQ(::close(fd), 0);
  }
}

TEST(TcpConnect, Ipv6Loopback) {
  Listener listener(AF_INET6);
  if (!listener.ok()) {
    GTEST_SKIP() << "no IPv6 loopback on this machine";
  }
  const int fd = ConnectTcp("::1", listener.port());
  ASSERT_GE(fd, 0);
  const int peer = listener.Accept();
  ASSERT_GE(peer, 0);
  ExpectBytesPass(fd, peer, "FLAGS\r\n");
  EXPECT_EQ(::close(peer), 0);
  EXPECT_EQ(::close(fd), 0);
}

TEST(TcpConnect, RefusedAndUnresolvableEndpointsFailWithinTheBudget) {
  std::string closedPort;
  {
    Listener listener;
    ASSERT_TRUE(listener.ok());
    closedPort = listener.port();
  }  // nothing listens there any more
  struct Case {
    const char* host;
    std::string port;
  };
  const Case cases[] = {
      {"127.0.0.1", closedPort},
      {"localhost", closedPort},
      {"kt47200m-no-such-host.invalid", "2000"},
      {"::1", closedPort},
  };
  for (const Case& c : cases) {
    const auto start = Clock::now();
    EXPECT_EQ(ConnectTcp(c.host, c.port), -1) << c.host;
    EXPECT_LT(SecondsSince(start), 3.5) << c.host;
  }
}

// With no time left a lookup is given up, even one the resolver would answer.
TEST(TcpConnect, NoTimeLeftNoConnection) {
  Listener listener;
  ASSERT_TRUE(listener.ok());
  for (const char* host : {"127.0.0.1", "localhost"}) {
    EXPECT_EQ(ConnectTcp(host, listener.port(), milliseconds(0)), -1) << host;
  }
}

// A listener whose queue is full and that never accepts drops further
// connection requests, as an unreachable host would.
TEST(TcpConnect, AServerThatNeverAnswersCostsTheBudgetAndNoMore) {
  Listener listener(AF_INET, 0);
  ASSERT_TRUE(listener.ok());
  std::vector<int> queued;
  for (int i = 0; i < 4; ++i) {
    const int fd = ConnectTcp("127.0.0.1", listener.port(), milliseconds(300));
    if (fd < 0) {
      break;
    }
    queued.push_back(fd);
  }
  ASSERT_FALSE(queued.empty());
  ASSERT_LT(queued.size(), 4U) << "the listener's queue never filled";

  const auto start = Clock::now();
  EXPECT_EQ(ConnectTcp("127.0.0.1", listener.port(), milliseconds(500)), -1);
  const double seconds = SecondsSince(start);
  EXPECT_GE(seconds, 0.45);
  EXPECT_LT(seconds, 2.0);
  for (const int fd : queued) {
    EXPECT_EQ(::close(fd), 0);
  }
}

TEST(TcpConnect, HangUpIsToldApartFromSilenceAndData) {
  Listener listener;
  ASSERT_TRUE(listener.ok());
  struct Case {
    const char* what;
    std::string sent;
    bool close;
    bool hangsUp;
  };
  const Case cases[] = {
      {"turned away with a text", "Port already in use\r\n", true, true},
      {"closed without a word", "", true, true},
      {"silent", "", false, false},
      {"talking", "SK=0\r\n", false, false},
  };
  for (const Case& c : cases) {
    const int fd = ConnectTcp("127.0.0.1", listener.port());
    ASSERT_GE(fd, 0) << c.what;
    const int peer = listener.Accept();
    ASSERT_GE(peer, 0) << c.what;
    if (!c.sent.empty()) {
      ASSERT_EQ(::send(peer, c.sent.data(), c.sent.size(), MSG_NOSIGNAL),
                static_cast<ssize_t>(c.sent.size()));
    }
    if (c.close) {
      EXPECT_EQ(::close(peer), 0);
    }
    EXPECT_EQ(PeerHangsUpWithin(fd, milliseconds(200)), c.hangsUp) << c.what;
    if (!c.close) {
      EXPECT_EQ(::close(peer), 0);
    }
    EXPECT_EQ(::close(fd), 0);
  }
}

}  // namespace
}  // namespace kt
