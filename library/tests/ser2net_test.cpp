// ser2net in front of the simulated generator, spoken to with this library's
// own connect and Telnet code: raw and RFC 2217 bridges, the line settings
// the negotiation sets, 0xFF both ways, and a second client turned away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "kt47200m_sim/server.h"
#include "ser2net_bridge.h"
#include "tcp_connect.h"
#include "telnet_codec.h"

namespace kt_test {
namespace {

using Mode = Ser2netBridge::Mode;
using std::chrono::milliseconds;

// One client connection to the bridge; for RFC 2217 it runs the Telnet codec.
class Client {
 public:
  Client(const Ser2netBridge& bridge, Mode mode) : mode_(mode) {
    fd_ = kt::ConnectTcp("127.0.0.1", std::to_string(bridge.Port()));
  }
  ~Client() {
    if (fd_ >= 0) {
      EXPECT_EQ(::close(fd_), 0);
    }
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  int Fd() const { return fd_; }
  kt::TelnetCodec& Codec() { return codec_; }

  void SendRaw(const std::string& bytes) const {
    ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
  }

  // Line data, escaped when Telnet runs.
  void Send(const std::string& data) const {
    if (mode_ == Mode::kRaw) {
      SendRaw(data);
      return;
    }
    std::string out;
    kt::AppendTelnetEscaped(reinterpret_cast<const unsigned char*>(data.data()), data.size(), out);
    SendRaw(out);
  }

  // Line data received until `done` says so or 3 s passed. Negotiation
  // answers are sent back as they come.
  template <class Done>
  std::string Receive(Done done) {
    std::string data;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done(data) && std::chrono::steady_clock::now() < deadline) {
      unsigned char buffer[512];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n == 0) {
        break;
      }
      if (n < 0) {
        std::this_thread::sleep_for(milliseconds(2));  // non-blocking socket: nothing yet
        continue;
      }
      std::size_t size = static_cast<std::size_t>(n);
      if (mode_ == Mode::kRfc2217) {
        std::string answers;
        size = codec_.Decode(buffer, size, answers);
        if (!answers.empty()) {
          SendRaw(answers);
        }
      }
      data.append(reinterpret_cast<char*>(buffer), size);
    }
    return data;
  }

  // RFC 2217: the opening requests, the server's agreement, the line settings.
  void Negotiate() {
    SendRaw(codec_.Start());
    Receive([this](const std::string&) {
      return codec_.ComPortAgreement() != kt::TelnetCodec::ComPort::kPending;
    });
    ASSERT_EQ(codec_.ComPortAgreement(), kt::TelnetCodec::ComPort::kAgreed);
    SendRaw(kt::TelnetCodec::LineSettings());
  }

 private:
  Mode mode_;
  int fd_ = -1;
  kt::TelnetCodec codec_;
};

auto Lines(int count) {
  return [count](const std::string& data) {
    int seen = 0;
    for (std::size_t at = data.find("\r\n"); at != std::string::npos;
         at = data.find("\r\n", at + 2)) {
      ++seen;
    }
    return seen >= count;
  };
}

auto Bytes(std::size_t count) {
  return [count](const std::string& data) { return data.size() >= count; };
}

class Ser2netTest : public ::testing::TestWithParam<Mode> {
 protected:
  void SetUp() override {
    if (!Ser2netBridge::Available()) {
      GTEST_SKIP() << "ser2net is not installed (scripts/install-deps installs it)";
    }
  }
  void Start(const std::string& lineSettings = "9600n81") {
    bridge_ = std::make_unique<Ser2netBridge>(server_.path(), GetParam(), lineSettings);
  }
  std::unique_ptr<Client> Connect() {
    auto client = std::make_unique<Client>(*bridge_, GetParam());
    EXPECT_GE(client->Fd(), 0);
    if (GetParam() == Mode::kRfc2217 && client->Fd() >= 0) {
      client->Negotiate();
    }
    return client;
  }

  ktsim::Server server_;
  std::unique_ptr<Ser2netBridge> bridge_;
};

TEST_P(Ser2netTest, StatusQueryAndEveryByteValueBothWays) {
  Start();
  auto client = Connect();
  ASSERT_GE(client->Fd(), 0);
  client->Send("FLAGS\r\n");
  const std::string reply = client->Receive(Lines(2));
  EXPECT_EQ(reply.rfind("SK=0 BK=0 DK=0 ST1L=0", 0), 0U) << reply;
  EXPECT_NE(reply.find("\r\nFA=875 FB=1080\r\n"), std::string::npos) << reply;

  std::string all;
  for (int b = 0; b < 256; ++b) {
    all += static_cast<char>(b);
  }
  ASSERT_TRUE(server_.settle());
  server_.clearReceived();
  client->Send(all);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (server_.received().size() < all.size() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(5));
  }
  EXPECT_EQ(server_.received(), all);

  server_.sendRaw(all);
  EXPECT_EQ(client->Receive(Bytes(all.size())), all);
}

TEST_P(Ser2netTest, ASecondClientIsTurnedAway) {
  Start();
  auto first = Connect();
  ASSERT_GE(first->Fd(), 0);
  const int second = kt::ConnectTcp("127.0.0.1", std::to_string(bridge_->Port()));
  ASSERT_GE(second, 0);  // the server accepts, then says no
  EXPECT_TRUE(kt::PeerHangsUpWithin(second, milliseconds(1000)));
  EXPECT_EQ(::close(second), 0);
  // The first client keeps its line.
  first->Send("FLAGS\r\n");
  EXPECT_TRUE(Lines(2)(first->Receive(Lines(2))));
}

INSTANTIATE_TEST_SUITE_P(Modes, Ser2netTest, ::testing::Values(Mode::kRaw, Mode::kRfc2217),
                         [](const auto& info) {
                           return info.param == Mode::kRaw ? "raw" : "rfc2217";
                         });

// The server's line starts at 19200 baud, 2 stop bits, with RTS/CTS and
// XON/XOFF flow control; the client's settings turn it into the generator's
// 9600 8N1 without flow control. (A pseudo-terminal keeps 8 bits and no
// parity whatever it is told, so those two are not seen here.)
TEST(Ser2netRfc2217, TheNegotiationSetsTheLine) {
  if (!Ser2netBridge::Available()) {
    GTEST_SKIP() << "ser2net is not installed (scripts/install-deps installs it)";
  }
  ktsim::Server server;
  Ser2netBridge bridge(server.path(), Mode::kRfc2217, "19200n82,rtscts,xonxoff");
  Client client(bridge, Mode::kRfc2217);
  ASSERT_GE(client.Fd(), 0);
  client.Negotiate();
  // The settings are acknowledged before the reply to a command sent after them.
  client.Send("FLAGS\r\n");
  ASSERT_TRUE(Lines(2)(client.Receive(Lines(2))));

  const int fd = ::open(server.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  termios tio{};
  ASSERT_EQ(tcgetattr(fd, &tio), 0);
  EXPECT_EQ(::close(fd), 0);
  EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B9600));
  EXPECT_EQ(cfgetispeed(&tio), static_cast<speed_t>(B9600));
  EXPECT_EQ(tio.c_cflag & (CSTOPB | CRTSCTS), 0U);
  EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0U);
}

}  // namespace
}  // namespace kt_test
