// Ports that name network endpoints, on a session of the test's own, against
// a scripted server: connection set-up and its failures, the Telnet
// negotiation byte for byte, 0xFF both ways, and connections that drop.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "quick_session.h"
#include "rds_kt47200m.h"
#include "scripted_peer.h"
#include "session.h"

namespace kt_test {
namespace {

// A host name that cannot resolve: its first label is longer than the 63 bytes a name may
// hold, so the resolver refuses it at once and no query leaves the machine.
const std::string kUnresolvableHost =
    "kt47200m-a-label-longer-than-dns-allows-so-no-lookup-leaves-this-host.invalid";

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) {
    out += static_cast<char>(v);
  }
  return out;
}

// What the library sends first on an rfc2217:// port.
const std::string kOpening = Bytes(
    {0xFF, 0xFB, 0x00, 0xFF, 0xFD, 0x00, 0xFF, 0xFB, 0x03, 0xFF, 0xFD, 0x03, 0xFF, 0xFB, 0x2C});
// The line settings it sends once the server agreed.
const std::string kSettings =
    Bytes({0xFF, 0xFA, 0x2C, 0x01, 0x00, 0x00, 0x25, 0x80, 0xFF, 0xF0, 0xFF, 0xFA, 0x2C, 0x02, 0x08,
           0xFF, 0xF0, 0xFF, 0xFA, 0x2C, 0x03, 0x01, 0xFF, 0xF0, 0xFF, 0xFA, 0x2C, 0x04, 0x01, 0xFF,
           0xF0, 0xFF, 0xFA, 0x2C, 0x05, 0x01, 0xFF, 0xF0, 0xFF, 0xFA, 0x2C, 0x05, 0x0E, 0xFF, 0xF0,
           0xFF, 0xFA, 0x2C, 0x05, 0x09, 0xFF, 0xF0, 0xFF, 0xFA, 0x2C, 0x05, 0x0C, 0xFF, 0xF0});
// A serial server's agreement: BINARY and SGA both ways, COM-PORT-OPTION,
// and an offer to echo that the library declines.
const std::string kAgreement = Bytes({0xFF, 0xFD, 0x00, 0xFF, 0xFB, 0x00, 0xFF, 0xFD, 0x03, 0xFF,
                                      0xFB, 0x03, 0xFF, 0xFB, 0x01, 0xFF, 0xFD, 0x2C});
const std::string kDontEcho = Bytes({0xFF, 0xFE, 0x01});

// Opens `device` as port `port` of `session` on another thread, so that the test can
// play the server meanwhile; the result and the errno it left.
std::future<std::pair<int, int>> OpenInBackground(kt::Session& session, int port,
                                                  const std::string& device) {
  return std::async(std::launch::async, [&session, port, device] {
    const int result = session.Open(port, device);
    return std::pair<int, int>(result, errno);
  });
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

class NetworkPortTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(peer_.Ok()); }

  // Opens port 1 on the peer: raw, or with the whole Telnet negotiation.
  void Open(const std::string& scheme) {
    auto open = OpenInBackground(session_, 1, peer_.Url(scheme));
    ASSERT_TRUE(peer_.Accept());
    if (scheme == "rfc2217") {
      ASSERT_EQ(peer_.Read(kOpening.size()), kOpening);
      peer_.Send(kAgreement);
      ASSERT_EQ(peer_.Read(kDontEcho.size() + kSettings.size()), kDontEcho + kSettings);
    }
    ASSERT_EQ(open.get().first, KT_OK);
  }

  ScriptedPeer peer_;
  QuickSession session_;
};

TEST_F(NetworkPortTest, Rfc2217NegotiationThenCommands) {
  Open("rfc2217");
  auto reset = std::async(std::launch::async, [this] { return session_.Reset(); });
  EXPECT_EQ(peer_.Read(7), "RESET\r\n");
  // A notice and a no-operation before the acknowledgement are not line data.
  peer_.Send(Bytes({0xFF, 0xFA, 0x2C, 0x6B, 0x30, 0xFF, 0xF0, 0xFF, 0xF1, 0x11}));
  EXPECT_EQ(reset.get(), KT_OK);
}

// A name with the byte 0xFF goes out doubled in the upload header, and comes
// back doubled in the listing; the upload's check finds it.
TEST_F(NetworkPortTest, Rfc2217EscapesFFBothWays) {
  Open("rfc2217");
  const std::vector<unsigned char> data(13, 0xFF);
  const std::string name =
      "\xFF"
      "AB";
  auto store = std::async(std::launch::async, [&] {
    return session_.StoreProg(data.data(), 1, 1, 2, 0, name.c_str());
  });
  EXPECT_EQ(peer_.Read(6), "LIST\r\n");
  peer_.Send("0 _ 0 0 0\r\nFREE=1000\r\n");
  const std::string header =
      "PROG 1 13 2 0 \xFF\xFF"
      "AB ";
  EXPECT_EQ(peer_.Read(header.size()), header);
  peer_.Send("\x11");
  EXPECT_EQ(peer_.Read(28), std::string(26, 'F') + "\r\n");
  EXPECT_EQ(peer_.Read(6), "LIST\r\n");
  peer_.Send(
      "1 \xFF\xFF"
      "AB 0 2 13\r\n0 _ 0 0 0\r\nFREE=987\r\n");
  EXPECT_EQ(store.get(), KT_OK);
  sKT_ProgSlot* list = nullptr;
  ASSERT_EQ(session_.GetProgList(&list), KT_OK);
  EXPECT_STREQ(list[0].name, name.c_str());
}

TEST_F(NetworkPortTest, Ipv6Loopback) {
  ScriptedPeer peer6(AF_INET6);
  if (!peer6.Ok()) {
    GTEST_SKIP() << "no IPv6 loopback on this machine";
  }
  auto open = OpenInBackground(session_, 1, peer6.Url("tcp"));
  ASSERT_TRUE(peer6.Accept());
  ASSERT_EQ(open.get().first, KT_OK);
  auto reset = std::async(std::launch::async, [this] { return session_.Reset(); });
  EXPECT_EQ(peer6.Read(7), "RESET\r\n");
  peer6.Send("\x11");
  EXPECT_EQ(reset.get(), KT_OK);
}

// Every failed open leaves no port open, reports the port error and leaves
// the cause in errno.
TEST_F(NetworkPortTest, EndpointsThatCannotBeUsed) {
  std::string closedPort;
  {
    const ScriptedPeer gone;
    closedPort = gone.Port();
  }
  struct Case {
    std::string device;
    int error;  // 0: one of several, depending on the machine
  };
  const Case cases[] = {
      {"tcp://127.0.0.1:" + closedPort, ECONNREFUSED},
      {"rfc2217://[::1]:" + closedPort, 0},  // refused, or no IPv6 here
      {"tcp://" + kUnresolvableHost + ":2000", ENXIO},
      {"tcp://127.0.0.1", EINVAL},  // no port
      {"udp://127.0.0.1:2000", EINVAL},
  };
  for (const Case& c : cases) {
    const auto start = Clock::now();
    errno = 0;
    EXPECT_EQ(session_.Open(2, c.device), KT_ERR_PORT) << c.device;
    const int error = errno;
    if (c.error != 0) {
      EXPECT_EQ(error, c.error) << c.device << ": " << std::strerror(error);
    } else {
      EXPECT_NE(error, 0) << c.device;
    }
    EXPECT_LT(SecondsSince(start), 3.5) << c.device;
    EXPECT_EQ(session_.Close(), KT_ERR_PORT) << c.device;
    EXPECT_EQ(session_.Reset(), KT_ERR_PORT) << c.device;
  }
}

// A one-client server accepts a further client and closes on it at once. The
// library tries again for a second (a server may still hold a client that
// has just gone), then gives up.
TEST_F(NetworkPortTest, ATurnedAwayClientTriesAgainThenGetsThePortError) {
  struct Case {
    std::string scheme;
    int refusals;  // how often the server turns the client away; -1: always
    int expected;
  };
  const Case cases[] = {
      {"tcp", -1, KT_ERR_PORT},
      {"rfc2217", -1, KT_ERR_PORT},
      {"tcp", 2, KT_OK},
      {"rfc2217", 1, KT_OK},
  };
  for (const Case& c : cases) {
    QuickSession session;
    const auto start = Clock::now();
    auto open = OpenInBackground(session, 1, peer_.Url(c.scheme));
    int refused = 0;
    while (c.refusals < 0 || refused < c.refusals) {
      if (!peer_.Accept(milliseconds(500))) {
        break;  // the library gave up
      }
      if (c.scheme == "rfc2217") {
        EXPECT_EQ(peer_.Read(kOpening.size()), kOpening) << c.scheme;
        peer_.Send(kAgreement);
      }
      peer_.Send("Port already in use\r\n");
      peer_.Drop();
      ++refused;
    }
    if (c.expected == KT_OK) {
      ASSERT_TRUE(peer_.Accept()) << c.scheme;
      if (c.scheme == "rfc2217") {
        EXPECT_EQ(peer_.Read(kOpening.size()), kOpening) << c.scheme;
        peer_.Send(kAgreement);
      }
    }
    const auto [result, error] = open.get();
    EXPECT_EQ(result, c.expected) << c.scheme << ' ' << c.refusals;
    const double seconds = SecondsSince(start);
    if (c.expected == KT_OK) {
      EXPECT_EQ(refused, c.refusals);
    } else {
      EXPECT_GE(refused, 2) << c.scheme;  // tried again, for about a second
      EXPECT_EQ(error, EBUSY) << c.scheme;
      EXPECT_GT(seconds, 0.9) << c.scheme;
      EXPECT_LT(seconds, 3.5) << c.scheme;  // within the connection's time
      EXPECT_EQ(session.Close(), KT_ERR_PORT) << c.scheme;
    }
  }
}

TEST_F(NetworkPortTest, Rfc2217ServersThatWillNotSetTheLine) {
  struct Case {
    const char* what;
    std::string answer;
    int error;
  };
  const Case cases[] = {
      {"refuses the option", Bytes({0xFF, 0xFE, 0x2C}), ENOTSUP},
      {"never answers", "", ETIMEDOUT},
  };
  for (const Case& c : cases) {
    const auto start = Clock::now();
    auto open = OpenInBackground(session_, 1, peer_.Url("rfc2217"));
    ASSERT_TRUE(peer_.Accept()) << c.what;
    EXPECT_EQ(peer_.Read(kOpening.size()), kOpening) << c.what;
    peer_.Send(c.answer);
    const auto [result, error] = open.get();
    EXPECT_EQ(result, KT_ERR_PORT) << c.what;
    EXPECT_EQ(error, c.error) << c.what << ": " << std::strerror(error);
    EXPECT_LT(SecondsSince(start), 3.5) << c.what;  // the connection's time, no more
    EXPECT_EQ(session_.Close(), KT_ERR_PORT) << c.what;
  }
}

// Telnet traffic is no answer: a server that only sends no-operations lets
// the read time out as a silent line would.
TEST_F(NetworkPortTest, TelnetCommandsAloneAreNoAnswer) {
  Open("rfc2217");
  const auto start = Clock::now();
  auto reset = std::async(std::launch::async, [this] { return session_.Reset(); });
  EXPECT_EQ(peer_.Read(7), "RESET\r\n");
  while (reset.wait_for(milliseconds(100)) != std::future_status::ready &&
         SecondsSince(start) < 5.0) {
    peer_.Send(Bytes({0xFF, 0xF1}));
  }
  EXPECT_EQ(reset.get(), KT_ERR_NO_ANSWER);
  EXPECT_LT(SecondsSince(start), 3.0);
}

// A server that never stops talking Telnet holds neither the open nor a call beyond
// its bound, however fast it talks.
TEST_F(NetworkPortTest, ATelnetFloodIsHeldToTheDeadlines) {
  // Many at once, so that the client never finds the connection empty.
  const auto many = [](const std::string& command) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i) {
      bytes += command;
    }
    return bytes;
  };
  const std::string noOperation = many(Bytes({0xFF, 0xF1}));
  const std::string notice = many(Bytes({0xFF, 0xFA, 0x2C, 0x6B, 0x30, 0xFF, 0xF0}));

  // During the open the server never agrees to the COM-PORT-OPTION.
  auto start = Clock::now();
  auto open = OpenInBackground(session_, 1, peer_.Url("rfc2217"));
  ASSERT_TRUE(peer_.Accept());
  peer_.Flood(noOperation,
              [&] { return open.wait_for(milliseconds(0)) == std::future_status::ready; });
  const auto [result, error] = open.get();
  EXPECT_EQ(result, KT_ERR_PORT);
  EXPECT_EQ(error, ETIMEDOUT) << std::strerror(error);
  EXPECT_LT(SecondsSince(start), 3.5);

  // After the open, while a reply is awaited.
  Open("rfc2217");
  start = Clock::now();
  auto reset = std::async(std::launch::async, [this] { return session_.Reset(); });
  EXPECT_EQ(peer_.Read(7), "RESET\r\n");
  peer_.Flood(notice, [&] { return reset.wait_for(milliseconds(0)) == std::future_status::ready; });
  EXPECT_EQ(reset.get(), KT_ERR_NO_ANSWER);
  EXPECT_LT(SecondsSince(start), 3.0);
}

// Bytes that reached the client before a command (a reply too late for the command
// before) are not taken for its answer, on either kind of connection.
TEST_F(NetworkPortTest, InputFromBeforeACommandIsNotItsAnswer) {
  for (const char* scheme : {"tcp", "rfc2217"}) {
    Open(scheme);
    peer_.Send(Bytes({'N', 0xFF, 0xF1, 'N'}));
    std::this_thread::sleep_for(milliseconds(20));  // arrived before the command goes out
    auto reset = std::async(std::launch::async, [this] { return session_.Reset(); });
    EXPECT_EQ(peer_.Read(7), "RESET\r\n") << scheme;
    peer_.Send("\x11");
    EXPECT_EQ(reset.get(), KT_OK) << scheme;
    ASSERT_EQ(session_.Close(), KT_OK) << scheme;
  }
}

// The server goes away in the middle of a call: the call fails at once, the
// port is closed, and the next open connects afresh.
TEST_F(NetworkPortTest, ADroppedConnectionFailsPromptlyAndTheNextOpenRecovers) {
  constexpr int kWriteOrNoAnswer = 1;
  struct Case {
    const char* what;
    const char* scheme;
    bool reset;
    bool upload;
    int expected;
  };
  const Case cases[] = {
      {"raw, closed while a reply is awaited", "tcp", false, false, KT_ERR_NO_ANSWER},
      {"raw, reset while a reply is awaited", "tcp", true, false, KT_ERR_NO_ANSWER},
      {"telnet, closed while a reply is awaited", "rfc2217", false, false, KT_ERR_NO_ANSWER},
      // The upload fails in a write, or, when the network stack took every
      // byte before the reset came back, in the listing after it.
      {"raw, closed during an upload", "tcp", false, true, kWriteOrNoAnswer},
      {"telnet, reset during an upload", "rfc2217", true, true, kWriteOrNoAnswer},
  };
  const std::vector<unsigned char> data(std::size_t{13} * 200, 0x5A);
  for (const Case& c : cases) {
    Open(c.scheme);
    const auto start = Clock::now();
    std::future<int> call;
    if (c.upload) {
      call = std::async(std::launch::async,
                        [&] { return session_.StoreProg(data.data(), 200, 1, 1, 0, "UP"); });
      EXPECT_EQ(peer_.Read(6), "LIST\r\n") << c.what;
      peer_.Send("0 _ 0 0 0\r\nFREE=9000\r\n");
      EXPECT_EQ(peer_.Read(18), "PROG 1 2600 1 0 UP") << c.what;
      peer_.Send("\x11");
    } else {
      call = std::async(std::launch::async, [this] {
        sKT_state state{};
        return session_.GetState(&state);
      });
      EXPECT_EQ(peer_.Read(7), "FLAGS\r\n") << c.what;
      peer_.Send("SK=0 BK=");
    }
    peer_.Drop(c.reset);
    const int result = call.get();
    if (c.expected == kWriteOrNoAnswer) {
      EXPECT_TRUE(result == KT_ERR_WRITE || result == KT_ERR_NO_ANSWER) << c.what << result;
    } else {
      EXPECT_EQ(result, c.expected) << c.what;
    }
    EXPECT_LT(SecondsSince(start), 1.0) << c.what;
    EXPECT_EQ(session_.Reset(), KT_ERR_PORT) << c.what;  // the port was closed
    EXPECT_EQ(session_.Close(), KT_ERR_PORT) << c.what;
    Open(c.scheme);  // a fresh connection
    auto reset = std::async(std::launch::async, [this] { return session_.Reset(); });
    EXPECT_EQ(peer_.Read(7), "RESET\r\n") << c.what;
    peer_.Send("\x11");
    EXPECT_EQ(reset.get(), KT_OK) << c.what;
    ASSERT_EQ(session_.Close(), KT_OK) << c.what;
  }
}

}  // namespace
}  // namespace kt_test
