// Connecting to loopback endpoints: success, refusal, unresolvable names,
// a server that never accepts, IPv6, and servers that turn a client away.
#include "tcp_connect.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "scripted_peer.h"

namespace kt {
namespace {

// A host name that cannot resolve: its first label is longer than the 63 bytes a name may
// hold, so the resolver refuses it at once and no query leaves the machine.
const std::string kUnresolvableHost =
    "kt47200m-a-label-longer-than-dns-allows-so-no-lookup-leaves-this-host.invalid";

using kt_test::ScriptedPeer;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Sends `text` on `fd` and checks that the peer got it.
void ExpectBytesPass(int fd, ScriptedPeer& peer, const std::string& text) {
  ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
  EXPECT_EQ(peer.Read(text.size()), text);
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(TcpConnect, ReachesListenersByAddressAndByName) {
  ScriptedPeer peer;
  ASSERT_TRUE(peer.Ok());
  // "localhost" may list ::1 first, where nothing listens: the next address is tried.
  for (const char* host : {"127.0.0.1", "localhost"}) {
    const int fd = ConnectTcp(host, peer.Port());
    ASSERT_GE(fd, 0) << host;
    ASSERT_TRUE(peer.Accept()) << host;
    ExpectBytesPass(fd, peer, std::string("\x11\xFF\r\n", 4));
    EXPECT_EQ(::close(fd), 0);
  }
}

TEST(TcpConnect, Ipv6Loopback) {
  ScriptedPeer peer(AF_INET6);
  if (!peer.Ok()) {
    GTEST_SKIP() << "no IPv6 loopback on this machine";
  }
  const int fd = ConnectTcp("::1", peer.Port());
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(peer.Accept());
  ExpectBytesPass(fd, peer, "FLAGS\r\n");
  EXPECT_EQ(::close(fd), 0);
}

TEST(TcpConnect, RefusedAndUnresolvableEndpointsFailWithinTheBudget) {
  std::string closedPort;
  {
    const ScriptedPeer peer;
    ASSERT_TRUE(peer.Ok());
    closedPort = peer.Port();
  }  // nothing listens there any more
  struct Case {
    const char* host;
    std::string port;
  };
  const Case cases[] = {
      {"127.0.0.1", closedPort},
      {"localhost", closedPort},
      {kUnresolvableHost.c_str(), "2000"},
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
  const ScriptedPeer peer;
  ASSERT_TRUE(peer.Ok());
  for (const char* host : {"127.0.0.1", "localhost"}) {
    EXPECT_EQ(ConnectTcp(host, peer.Port(), milliseconds(0)), -1) << host;
  }
}

// A listener whose queue is full and that never accepts drops further
// connection requests, as an unreachable host would.
TEST(TcpConnect, AServerThatNeverAnswersCostsTheBudgetAndNoMore) {
  const ScriptedPeer peer(AF_INET, 0);
  ASSERT_TRUE(peer.Ok());
  std::vector<int> queued;
  for (int i = 0; i < 4; ++i) {
    const int fd = ConnectTcp("127.0.0.1", peer.Port(), milliseconds(300));
    if (fd < 0) {
      break;
    }
    queued.push_back(fd);
  }
  ASSERT_FALSE(queued.empty());
  ASSERT_LT(queued.size(), 4U) << "the listener's queue never filled";

  const auto start = Clock::now();
  EXPECT_EQ(ConnectTcp("127.0.0.1", peer.Port(), milliseconds(500)), -1);
  const double seconds = SecondsSince(start);
  EXPECT_GE(seconds, 0.45);
  EXPECT_LT(seconds, 2.0);
  for (const int fd : queued) {
    EXPECT_EQ(::close(fd), 0);
  }
}

TEST(TcpConnect, HangUpIsToldApartFromSilenceAndData) {
  ScriptedPeer peer;
  ASSERT_TRUE(peer.Ok());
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
    const int fd = ConnectTcp("127.0.0.1", peer.Port());
    ASSERT_GE(fd, 0) << c.what;
    ASSERT_TRUE(peer.Accept()) << c.what;
    if (!c.sent.empty()) {
      peer.Send(c.sent);
    }
    if (c.close) {
      peer.Drop();
    }
    EXPECT_EQ(PeerHangsUpWithin(fd, milliseconds(200)), c.hangsUp) << c.what;
    EXPECT_EQ(::close(fd), 0);
  }
}

}  // namespace
}  // namespace kt
