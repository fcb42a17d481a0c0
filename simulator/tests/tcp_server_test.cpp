// The line server on a TCP port: the protocol over raw TCP and over Telnet, one client at
// a time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "byte_text.h"
#include "engine_fixture.h"
#include "kt47200m_sim/server.h"
#include "line_client.h"
#include "telnet_codec.h"

namespace ktsim::testing {
namespace {

// A host name that cannot resolve: its first label is longer than the 63 bytes a name may
// hold, so the resolver refuses it at once and no query leaves the machine.
const std::string kUnresolvableHost =
    "kt47200m-a-label-longer-than-dns-allows-so-no-lookup-leaves-this-host.invalid";

using namespace telnet;

NetworkEndpoint raw(const std::string& address) {
  return NetworkEndpoint{address, NetworkProtocol::Raw};
}

// The protocol over each kind of loopback address: IPv4, IPv6 and a host name.
class TcpAddressTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TcpAddressTest, ServesTheProtocol) {
  std::unique_ptr<Server> server;
  try {
    server = std::make_unique<Server>(raw(GetParam()));
  } catch (const std::runtime_error& error) {
    if (GetParam().starts_with("[::1]")) {
      GTEST_SKIP() << "no IPv6 loopback here: " << error.what();
    }
    throw;
  }
  const std::string address = server->path();
  EXPECT_FALSE(address.ends_with(":0")) << address;
  if (GetParam().starts_with("[::1]")) {
    EXPECT_TRUE(address.starts_with("[::1]:")) << address;
  } else {
    EXPECT_TRUE(address.starts_with("127.0.0.1:")) << address;
  }
  const LineClient client(TcpAddress{address});
  const std::vector<std::uint8_t> data(26, 0x5A);
  client.write(uploadHeader(4, data.size(), 2, 0, "NET"));
  EXPECT_EQ(client.read(1), kAck);
  client.write(hexDigits(data) + "\r\nFLAGS\r\nLIST\r\n");
  EXPECT_EQ(client.readLine(),
            "SK=0 BK=0 DK=0 ST1L=0 ST1R=0 ST2L=0 ST2R=0 STEREO=1 PILOT=1 FA=1 FB=0 PROG=0\r\n");
  EXPECT_EQ(client.readLine(), "FA=875 FB=1080\r\n");
  EXPECT_EQ(client.readLine(), "4 NET 0 2 26\r\n");
  EXPECT_EQ(client.readLine(), "0 _ 0 0 0\r\n");
  EXPECT_EQ(client.readLine(), "FREE=32742\r\n");
}

INSTANTIATE_TEST_SUITE_P(Loopback, TcpAddressTest,
                         ::testing::Values("127.0.0.1:0", "[::1]:0", "localhost:0"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return std::to_string(info.index);
                         });

TEST(TcpServerTest, BadAddressesAreRefused) {
  EXPECT_THROW(Server(raw("127.0.0.1")), std::invalid_argument);
  EXPECT_THROW(Server(raw("::1:5000")), std::invalid_argument);
  EXPECT_THROW(Server(raw(kUnresolvableHost + ":0")), std::runtime_error);
  const Server first(raw("127.0.0.1:0"));
  EXPECT_THROW(Server(raw(first.path())), std::runtime_error);  // the port is taken
}

TEST(TcpServerTest, OneClientAtATime) {
  Server server(raw("127.0.0.1:0"));
  {
    const LineClient first(TcpAddress{server.path()});
    first.write("RESET\r\n");
    ASSERT_EQ(first.read(1), kAck);
    const LineClient second(TcpAddress{server.path()});
    EXPECT_TRUE(second.closedByPeer());
    first.write("PROG 0\r\n");
    EXPECT_EQ(first.read(1), kAck);
  }
  for (int round = 0; round < 3; ++round) {
    const LineClient next(TcpAddress{server.path()});
    next.write("RESET\r\n");
    EXPECT_EQ(next.read(1), kAck) << "round " << round;
  }
}

// Replies still on their way when a client goes are not sent to the next one.
TEST(TcpServerTest, RepliesForAClientThatWentAreDropped) {
  Faults paced;
  paced.paced = true;
  Server server(raw("127.0.0.1:0"), paced);
  {
    const LineClient first(TcpAddress{server.path()});
    first.write("LIST\r\n");
    ASSERT_EQ(first.readLine(), "0 _ 0 0 0\r\n");  // FREE= is still on the line
  }
  const LineClient next(TcpAddress{server.path()});
  next.write("RESET\r\n");
  EXPECT_EQ(next.read(1), kAck);
  ASSERT_TRUE(server.settle());
  EXPECT_EQ(next.readAvailable(), "");
}

// A paced server on TCP, and what a client leaves on its line: switch commands that take
// about 0.2 s, the last one switching SK on, then LIST.
class PacedTcpServerTest : public ::testing::Test {
 protected:
  static Faults paced() {
    Faults faults;
    faults.paced = true;
    return faults;
  }

  // Writes the commands and waits until the server has taken them from the client, long
  // before they have passed the line.
  void leaveCommandsOnTheLine(const LineClient& client) {
    std::string commands;
    for (int i = 0; i < 30; ++i) {
      commands += i % 2 == 0 ? "SK 0\r\n" : "SK 1\r\n";
    }
    client.write(commands + "LIST\r\n");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.received().find("LIST") == std::string::npos) {
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "the server took nothing";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  bool skOn() {
    return server.withGenerator([](Generator& g) { return g.switchOn(Switch::SK); });
  }

  Server server{raw("127.0.0.1:0"), paced()};
};

// A client that leaves with commands still on the line: they reach the generator, and none
// of their replies reaches the next client.
TEST_F(PacedTcpServerTest, CommandsLeftOnTheLineByAClientThatWentAnswerNobody) {
  {
    const LineClient first(TcpAddress{server.path()});
    ASSERT_NO_FATAL_FAILURE(leaveCommandsOnTheLine(first));
  }
  const LineClient next(TcpAddress{server.path()});
  ASSERT_TRUE(server.settle());
  EXPECT_TRUE(skOn());
  EXPECT_EQ(next.readAvailable(), "");
}

// Characters still on the line when pacing is switched off go on at once.
TEST_F(PacedTcpServerTest, SwitchingPacingOffPassesOnWhatIsStillOnTheLine) {
  const LineClient client(TcpAddress{server.path()});
  ASSERT_NO_FATAL_FAILURE(leaveCommandsOnTheLine(client));
  server.setFaults({});
  EXPECT_EQ(client.readLine(), "0 _ 0 0 0\r\n");
  EXPECT_EQ(client.readLine(), "FREE=32768\r\n");
  ASSERT_TRUE(server.settle());
  EXPECT_TRUE(skOn());
}

NetworkEndpoint telnet(const std::string& address) {
  return NetworkEndpoint{address, NetworkProtocol::Rfc2217};
}

TEST(TelnetServerTest, NegotiatesAndAnswersTheComPortSettings) {
  Server server(telnet("127.0.0.1:0"));
  const LineClient client(TcpAddress{server.path()});
  client.write(bytes({kIac, kWill, kComPortOption, kIac, kDo, kBinary, kIac, kWill, kBinary, kIac,
                      kDo, kSuppressGoAhead, kIac, kDo, 1}));
  const std::string negotiated = bytes({kIac, kDo, kComPortOption, kIac, kWill, kBinary, kIac, kDo,
                                        kBinary, kIac, kWill, kSuppressGoAhead, kIac, kWont, 1});
  EXPECT_EQ(client.read(negotiated.size()), negotiated);
  // 9600 baud, 8 data bits, no parity, 1 stop bit, no flow control, DTR and RTS off: each
  // a COM-PORT-OPTION command, answered with the server's code and the same value.
  struct Setting {
    unsigned char code;
    unsigned char answer;
    std::vector<unsigned char> value;
  };
  const Setting settingsAsked[] = {
      {1, 101, {0, 0, 0x25, 0x80}},
      {2, 102, {8}},
      {3, 103, {1}},
      {4, 104, {1}},
      {5, 105, {1}},
      {5, 105, {9}},
      {5, 105, {12}},
  };
  const auto subnegotiation = [](unsigned char code, const std::vector<unsigned char>& value) {
    std::string command = bytes({kIac, kSb, kComPortOption, code});
    command.append(value.begin(), value.end());
    return command + bytes({kIac, kSe});
  };
  std::string asked;
  std::string settings;
  for (const Setting& setting : settingsAsked) {
    asked += subnegotiation(setting.code, setting.value);
    settings += subnegotiation(setting.answer, setting.value);
  }
  client.write(asked);
  EXPECT_EQ(client.read(settings.size()), settings);
  client.write("FLAGS\r\n");
  EXPECT_EQ(client.readLine(),
            "SK=0 BK=0 DK=0 ST1L=0 ST1R=0 ST2L=0 ST2R=0 STEREO=1 PILOT=1 FA=1 FB=0 PROG=0\r\n");
}

// 0xFF travels doubled in both directions; the line carries it once.
TEST(TelnetServerTest, EscapesTheByteFFBothWays) {
  Faults faults;
  faults.ackByte = 0xFF;
  Server server(telnet("127.0.0.1:0"), faults);
  const LineClient client(TcpAddress{server.path()});
  client.write("RESET\r\n");
  EXPECT_EQ(client.read(2), bytes({kIac, kIac}));
  server.clearReceived();
  client.write("SK 1\r\n" + bytes({kIac, kIac}) + "\r\n");
  ASSERT_TRUE(server.settle());
  EXPECT_EQ(server.received(), "SK 1\r\n\xff\r\n");
  EXPECT_TRUE(server.withGenerator([](Generator& gen) { return gen.switchOn(Switch::SK); }));
}

}  // namespace
}  // namespace ktsim::testing
