// A Telnet client that floods the server with requests and never reads the answers: the
// server holds a bounded amount for it, loses none of the answers once the client reads,
// and holds nothing after the client has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "byte_text.h"
#include "kt47200m_sim/server.h"
#include "line_client.h"
#include "telnet_codec.h"

namespace ktsim::testing {
namespace {

using namespace telnet;
using Clock = std::chrono::steady_clock;

struct Flood {
  const char* name;
  std::string request;
  std::string answer;
};

const Flood kFloods[] = {
    {"RefusedOption", bytes({kIac, kDo, 1}), bytes({kIac, kWont, 1})},
    {"SetBaudRate", bytes({kIac, kSb, kComPortOption, 1, 0, 0, 0x25, 0x80, kIac, kSe}),
     bytes({kIac, kSb, kComPortOption, 101, 0, 0, 0x25, 0x80, kIac, kSe})},
};

// What one read from the client can add beyond the limit before the server stops reading.
constexpr std::size_t kOneReadsAnswers = std::size_t{64} * 1024;
// The client writes this much at a time.
constexpr std::size_t kPiece = std::size_t{64} * 1024;
// A flood that makes no headway for this long has been stopped by the server.
constexpr auto kStalled = std::chrono::milliseconds(200);

std::string repeated(const std::string& text, std::size_t times) {
  std::string all;
  all.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) {
    all += text;
  }
  return all;
}

class TelnetFloodTest : public ::testing::TestWithParam<Flood> {
 protected:
  // Requests with answers for three times the limit, then a command that shows when the
  // server has taken everything.
  TelnetFloodTest()
      : requests(3 * Server::kUnsentLimit / GetParam().answer.size()),
        sent(repeated(GetParam().request, requests) + "SK 1\r\n") {}

  bool skOn() {
    return server.withGenerator([](Generator& gen) { return gen.switchOn(Switch::SK); });
  }

  // Floods without reading until the server has taken everything or takes no more; the
  // most the server held for the client meanwhile.
  std::size_t floodWithoutReading(const LineClient& client) {
    std::size_t mostHeld = 0;
    std::size_t lastHeld = 0;
    auto lastHeadway = Clock::now();
    while (!(written == sent.size() && skOn()) && Clock::now() - lastHeadway < kStalled) {
      const std::size_t put = client.writeSome(std::string_view(sent).substr(written, kPiece));
      written += put;
      const std::size_t held = server.heldForClient();
      mostHeld = std::max(mostHeld, held);
      if (put > 0 || held != lastHeld) {
        lastHeadway = Clock::now();
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      lastHeld = held;
    }
    return mostHeld;
  }

  Server server{NetworkEndpoint{"127.0.0.1:0", NetworkProtocol::Rfc2217}};
  const std::size_t requests;
  const std::string sent;
  std::size_t written = 0;
};

// The server stops reading from the client while the answers are at the limit; once the
// client reads, it gets every answer and the rest of what it sent is taken.
TEST_P(TelnetFloodTest, AnswersTheClientDoesNotReadAreHeldWithinTheLimit) {
  const LineClient client(TcpAddress{server.path()});
  EXPECT_LE(floodWithoutReading(client), Server::kUnsentLimit + kOneReadsAnswers);

  const std::string expected = repeated(GetParam().answer, requests);
  std::string answers;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while ((written < sent.size() || answers.size() < expected.size()) && Clock::now() < deadline) {
    written += client.writeSome(std::string_view(sent).substr(written, kPiece));
    answers += client.readAvailable();
  }
  EXPECT_EQ(written, sent.size());
  EXPECT_EQ(answers.size(), expected.size());
  EXPECT_TRUE(answers == expected);
  ASSERT_TRUE(server.settle());
  EXPECT_TRUE(skOn());
}

TEST_P(TelnetFloodTest, NothingIsHeldOnceTheClientHasGone) {
  {
    const LineClient client(TcpAddress{server.path()});
    ASSERT_GT(floodWithoutReading(client), 0U);
  }
  const LineClient next(TcpAddress{server.path()});
  next.write("LIST\r\n");
  EXPECT_EQ(next.readLine(), "0 _ 0 0 0\r\n");
  EXPECT_EQ(next.readLine(), "FREE=32768\r\n");
  ASSERT_TRUE(server.settle());
  EXPECT_EQ(server.heldForClient(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Requests, TelnetFloodTest, ::testing::ValuesIn(kFloods),
                         [](const ::testing::TestParamInfo<Flood>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ktsim::testing
