// A client that goes in the middle of a command line or an upload: what it left unfinished
// does not take the next client's first command with it, on a pseudo-terminal and over
// TCP, paced or not.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "kt47200m_sim/server.h"
#include "line_client.h"

namespace ktsim::testing {
namespace {

enum class Transport { Pty, Tcp, Rfc2217 };

struct Leftover {
  const char* name;
  const char* bytes;
};

const Leftover kLeftovers[] = {
    {"HalfACommand", "FLA"},
    {"UploadHeader", "PROG 5 2 1 0 HALF "},
    {"PartOfTheData", "PROG 5 2 1 0 HALF 3C3"},
    {"DataWithoutLf", "PROG 5 2 1 0 HALF 3C3C\r"},
};

// The replies of a generator at its factory settings to FLAGS.
constexpr const char* kFlagsReply =
    "SK=0 BK=0 DK=0 ST1L=0 ST1R=0 ST2L=0 ST2R=0 STEREO=1 PILOT=1 FA=1 FB=0 PROG=0\r\n";
constexpr const char* kFrequenciesReply = "FA=875 FB=1080\r\n";

using Case = std::tuple<Transport, bool, Leftover>;

std::unique_ptr<Server> startServer(Transport transport, const Faults& faults) {
  switch (transport) {
    case Transport::Pty:
      return std::make_unique<Server>(faults);
    case Transport::Tcp:
      return std::make_unique<Server>(NetworkEndpoint{"127.0.0.1:0", NetworkProtocol::Raw}, faults);
    case Transport::Rfc2217:
      break;
  }
  return std::make_unique<Server>(NetworkEndpoint{"127.0.0.1:0", NetworkProtocol::Rfc2217}, faults);
}

std::unique_ptr<LineClient> connectTo(const Server& server, Transport transport) {
  if (transport == Transport::Pty) {
    return std::make_unique<LineClient>(server.path());
  }
  return std::make_unique<LineClient>(TcpAddress{server.path()});
}

class ClientDepartureTest : public ::testing::TestWithParam<Case> {};

TEST_P(ClientDepartureTest, WhatItLeftHalfSentDoesNotReachTheNextClient) {
  const auto& [transport, paced, leftover] = GetParam();
  Faults faults;
  faults.paced = paced;
  const std::unique_ptr<Server> server = startServer(transport, faults);
  {
    const std::unique_ptr<LineClient> first = connectTo(*server, transport);
    first->write(leftover.bytes);
    // The client goes once the server has taken its bytes: unpaced they are in the parser
    // then, paced still on the line.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server->receivedCount() < std::strlen(leftover.bytes)) {
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "the server took nothing";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ASSERT_TRUE(server->settle());  // the server has seen the client go
  const std::unique_ptr<LineClient> next = connectTo(*server, transport);
  next->write("FLAGS\r\n");
  EXPECT_EQ(next->readLine(), kFlagsReply);
  EXPECT_EQ(next->readLine(), kFrequenciesReply);
  ASSERT_TRUE(server->settle());
  EXPECT_FALSE(server->withGenerator([](Generator& gen) { return gen.hasSlot(5); }));
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  const auto& [transport, paced, leftover] = info.param;
  const char* line = transport == Transport::Pty   ? "Pty"
                     : transport == Transport::Tcp ? "Tcp"
                                                   : "Rfc2217";
  return std::string(line) + (paced ? "Paced" : "") + leftover.name;
}

INSTANTIATE_TEST_SUITE_P(Lines, ClientDepartureTest,
                         ::testing::Combine(::testing::Values(Transport::Pty, Transport::Tcp,
                                                              Transport::Rfc2217),
                                            ::testing::Bool(), ::testing::ValuesIn(kLeftovers)),
                         caseName);

// Clients that follow each other on the pseudo-terminal without a pause, as a program
// that closes the port and opens it again does: each one writes its command at once and
// gets its replies, however the server's looks at the line fall between one client's
// close and the next one's first bytes. Several lines side by side make those falls
// vary; no round may lose a command or a reply. Before each such client may come one
// that sends a command without a reply and closes at once (as a switch command does),
// so that the server learns of two departures in one look.
struct Succession {
  const char* name;
  const char* before;  // what a client sends and then closes, before each round's; or none
};

const Succession kSuccessions[] = {
    {"OneAfterTheOther", nullptr},
    {"EachAfterOneThatWaitsForNoReply", "SK 0\r\n"},
};

class ClientsInQuickSuccession : public ::testing::TestWithParam<Succession> {};

TEST_P(ClientsInQuickSuccession, EachGetsTheRepliesToItsFirstCommand) {
  constexpr int kLines = 8;
  constexpr int kRounds = 200;
  const char* before = GetParam().before;
  std::vector<std::string> failures(kLines);
  std::vector<std::thread> lines;
  lines.reserve(kLines);
  for (int index = 0; index < kLines; ++index) {
    lines.emplace_back([&failure = failures[index], before] {
      try {
        const Server server;
        for (int round = 0; round < kRounds && failure.empty(); ++round) {
          if (before != nullptr) {
            const LineClient quick(server.path());
            quick.write(before);
          }
          const LineClient client(server.path());
          client.write("FLAGS\r\n");
          const std::optional<std::string> flags = client.readLine();
          const std::optional<std::string> frequencies = client.readLine();
          if (flags != kFlagsReply || frequencies != kFrequenciesReply) {
            failure = "round " + std::to_string(round) + ": " + flags.value_or("(nothing)") +
                      frequencies.value_or("(nothing)");
          }
        }
      } catch (const std::exception& error) {
        failure = error.what();
      }
    });
  }
  for (std::thread& line : lines) {
    line.join();
  }
  for (const std::string& failure : failures) {
    EXPECT_EQ(failure, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Pty, ClientsInQuickSuccession, ::testing::ValuesIn(kSuccessions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ktsim::testing
