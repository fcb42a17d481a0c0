// The line server through a real pseudo-terminal.
#include "kt47200m_sim/server.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "engine_fixture.h"
#include "line_client.h"
#include "thread_priority.h"

namespace ktsim::testing {
namespace {

class ServerTest : public ::testing::Test {
 protected:
  Server server;
  LineClient client{server.path()};
};

TEST_F(ServerTest, PathIsATerminalDevice) {
  EXPECT_TRUE(server.path().starts_with("/dev/"));
  struct stat info {};
  ASSERT_EQ(::stat(server.path().c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(ServerTest, FlagsIsAnsweredWithTwoLines) {
  client.write("FLAGS\r\n");
  EXPECT_EQ(client.readLine(),
            "SK=0 BK=0 DK=0 ST1L=0 ST1R=0 ST2L=0 ST2R=0 STEREO=1 PILOT=1 FA=1 FB=0 PROG=0\r\n");
  EXPECT_EQ(client.readLine(), "FA=875 FB=1080\r\n");
  ASSERT_TRUE(server.settle());
  EXPECT_EQ(client.readAvailable(), "");
}

TEST_F(ServerTest, UploadHeaderIsAcknowledgedBeforeTheData) {
  const std::vector<std::uint8_t> data(26, 0xC3);
  client.write(uploadHeader(5, data.size(), 1, 0, "########"));
  EXPECT_EQ(client.read(1), kAck);
  ASSERT_TRUE(server.settle());
  EXPECT_FALSE(server.withGenerator([](Generator& gen) { return gen.hasSlot(5); }));
  client.write(hexDigits(data) + "\r\nLIST\r\n");
  EXPECT_EQ(client.readLine(), "5 ######## 0 1 26\r\n");
  EXPECT_EQ(client.readLine(), "0 _ 0 0 0\r\n");
  EXPECT_EQ(client.readLine(), "FREE=32742\r\n");
  const std::optional<Slot> stored =
      server.withGenerator([](Generator& gen) { return gen.slot(5); });
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->data, data);
}

TEST_F(ServerTest, SettleReturnsOnlyWhenEverythingWrittenIsProcessed) {
  for (int round = 0; round < 200; ++round) {
    const bool on = round % 2 == 0;
    client.write(on ? "SK 1\r\n" : "SK 0\r\n");
    ASSERT_TRUE(server.settle());
    ASSERT_EQ(server.withGenerator([](Generator& gen) { return gen.switchOn(Switch::SK); }), on)
        << "round " << round;
  }
}

TEST_F(ServerTest, SettleWaitsForRepliesToBeWritten) {
  server.withGenerator([](Generator& gen) {
    for (int slot = 1; slot <= Generator::kMaxSlot; ++slot) {
      ASSERT_EQ(gen.store(slot, Slot{"NAME", 1, 0, std::vector<std::uint8_t>(13, 1)}),
                StoreResult::Stored);
    }
  });
  client.write("LIST\r\n");
  ASSERT_TRUE(server.settle());
  const std::string reply = client.readAvailable();
  EXPECT_TRUE(reply.ends_with("FREE=" + std::to_string(32768 - 63 * 13) + "\r\n")) << reply;
}

TEST_F(ServerTest, ReceivedHoldsEveryByteVerbatimUntilCleared) {
  const std::string bytes = std::string("\r\n\x01junk\x80\xff\r\n") + "FREQ A98.5\r\n";
  client.write(bytes);
  ASSERT_TRUE(server.settle());
  EXPECT_EQ(server.received(), bytes);
  server.clearReceived();
  EXPECT_EQ(server.received(), "");
  client.write("SK 1\r\n");
  ASSERT_TRUE(server.settle());
  EXPECT_EQ(server.received(), "SK 1\r\n");
  EXPECT_EQ(server.withGenerator([](Generator& gen) { return gen.frequencyTenths(Carrier::A); }),
            985);
}

// Replies a client leaves unread pile up at the server; they are sent from where the last
// write ended, so draining them costs no more than their bytes.
TEST_F(ServerTest, ManyUnreadRepliesAllArrive) {
  constexpr std::size_t kQueries = 20000;
  std::string queries;
  for (std::size_t i = 0; i < kQueries; ++i) {
    queries += "FLAGS\r\n";
  }
  client.write(queries);
  const std::string reply =
      "SK=0 BK=0 DK=0 ST1L=0 ST1R=0 ST2L=0 ST2R=0 STEREO=1 PILOT=1 FA=1 FB=0 PROG=0\r\n"
      "FA=875 FB=1080\r\n";
  const std::optional<std::string> replies =
      client.read(kQueries * reply.size(), std::chrono::seconds(20));
  ASSERT_TRUE(replies.has_value());
  EXPECT_EQ(replies->substr(0, reply.size()), reply);
  EXPECT_EQ(replies->substr(replies->size() - reply.size()), reply);
  ASSERT_TRUE(server.settle());
  EXPECT_EQ(client.readAvailable(), "");
}

// A client that never reads cannot make the server hold more than its limit: what comes
// beyond is lost, and the line works on once the client reads again.
TEST_F(ServerTest, UnreadRepliesBeyondTheLimitAreLost) {
  const std::string list = "LIST\r\n";
  const std::string reply = "0 _ 0 0 0\r\nFREE=32768\r\n";
  const std::size_t queries = 2 * Server::kUnsentLimit / reply.size();
  std::string block;
  for (std::size_t i = 0; i < queries / 8; ++i) {
    block += list;
  }
  for (int i = 0; i < 8; ++i) {
    client.write(block);
  }
  ASSERT_FALSE(server.settle(std::chrono::milliseconds(200)));  // the replies cannot all go
  std::string got;
  do {
    got += client.readAvailable();
  } while (!server.settle(std::chrono::milliseconds(50)));
  got += client.readAvailable();
  EXPECT_GE(got.size(), Server::kUnsentLimit);
  EXPECT_LT(got.size(), queries * reply.size());
  EXPECT_TRUE(got.starts_with(reply + reply));
  client.write("FLAGS\r\n");
  EXPECT_EQ(client.readLine(),
            "SK=0 BK=0 DK=0 ST1L=0 ST1R=0 ST2L=0 ST2R=0 STEREO=1 PILOT=1 FA=1 FB=0 PROG=0\r\n");
}

// What the server keeps of the received bytes is bounded; the count goes on.
TEST_F(ServerTest, ReceivedKeepsOnlyTheLastBytes) {
  const std::string block(Server::kReceivedLimit / 4, '\n');
  for (int i = 0; i < 9; ++i) {
    client.write(block);
  }
  client.write("SK 1\r\n");
  ASSERT_TRUE(server.settle());
  const std::string kept = server.received();
  EXPECT_EQ(kept.size(), Server::kReceivedLimit);
  EXPECT_TRUE(kept.ends_with("\n\n\nSK 1\r\n"));
  EXPECT_EQ(server.receivedCount(), 9 * block.size() + 6);
  server.keepReceived(false);
  client.write("SK 0\r\n");
  ASSERT_TRUE(server.settle());
  EXPECT_EQ(server.received(), "");
  EXPECT_EQ(server.receivedCount(), 9 * block.size() + 12);
}

TEST_F(ServerTest, SendRawReachesTheClient) {
  server.sendRaw(std::string("\x11OK\r\n", 5));
  EXPECT_EQ(client.read(5), std::string("\x11OK\r\n", 5));
}

TEST_F(ServerTest, ClientMayCloseAndOpenTheDeviceAgain) {
  for (int round = 0; round < 5; ++round) {
    LineClient again(server.path());
    again.write("RESET\r\n");
    EXPECT_EQ(again.read(1), kAck) << "round " << round;
  }
  client.write("PROG 0\r\n");
  EXPECT_EQ(client.read(1), kAck);
}

TEST_F(ServerTest, FaultsCanBeChangedWhileRunning) {
  Faults silent;
  silent.silent = true;
  server.setFaults(silent);
  EXPECT_TRUE(server.faults().silent);
  client.write("FLAGS\r\nRESET\r\n");
  ASSERT_TRUE(server.settle());
  EXPECT_EQ(client.readAvailable(), "");
  Faults wrongAck;
  wrongAck.ackByte = 'P';
  server.setFaults(wrongAck);
  client.write("RESET\r\n");
  EXPECT_EQ(client.read(1), "P");
  EXPECT_EQ(server.faults().ackByte, 'P');
  EXPECT_FALSE(server.faults().silent);
}

TEST(ServerConstructionTest, UsesTheGivenMemoryAndFaults) {
  Faults faults;
  faults.missingKeywords = true;
  Server server(faults, 500);
  LineClient client(server.path());
  client.write("LIST\r\nFLAGS\r\n");
  EXPECT_EQ(client.readLine(), "0 _ 0 0 0\r\n");
  EXPECT_EQ(client.readLine(), "FREE=500\r\n");
  EXPECT_EQ(client.readLine(),
            "SK=0 DK=0 ST1L=0 ST1R=0 ST2L=0 ST2R=0 STEREO=1 PILOT=1 FA=1 FB=0\r\n");
  EXPECT_THROW(Server({}, -1), std::invalid_argument);
}

TEST(ServerConstructionTest, EachServerHasItsOwnDevice) {
  Server first;
  Server second;
  EXPECT_NE(first.path(), second.path());
  LineClient toSecond(second.path());
  toSecond.write("SK 1\r\n");
  ASSERT_TRUE(second.settle());
  ASSERT_TRUE(first.settle());
  EXPECT_TRUE(second.withGenerator([](Generator& gen) { return gen.switchOn(Switch::SK); }));
  EXPECT_FALSE(first.withGenerator([](Generator& gen) { return gen.switchOn(Switch::SK); }));
}

Faults pacedFaults() {
  Faults faults;
  faults.paced = true;
  return faults;
}

class PacedServerTest : public ::testing::Test {
 protected:
  Server server{pacedFaults()};
  LineClient client{server.path()};
};

// With pacing on, characters pass at 960 per second in each direction, so an upload and
// its listing take about as long as their characters need on a 9600-baud line.
TEST_F(PacedServerTest, UploadAndListingTakeTheTimeOfTheLine) {
  const std::vector<std::uint8_t> data(208, 0x3C);
  const std::string header = uploadHeader(1, data.size(), 1, 0, "PACED");
  const std::string rest = hexDigits(data) + "\r\nLIST\r\n";
  const std::vector<std::string> expectedLines = {"1 PACED 0 1 208\r\n", "0 _ 0 0 0\r\n",
                                                  "FREE=32560\r\n"};
  std::size_t characters = header.size() + 1 + rest.size();
  for (const std::string& line : expectedLines) {
    characters += line.size();
  }

  const auto start = std::chrono::steady_clock::now();
  client.write(header);
  ASSERT_EQ(client.read(1), kAck);
  client.write(rest);
  for (const std::string& line : expectedLines) {
    ASSERT_EQ(client.readLine(std::chrono::seconds(5)), line);
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

  const double lineSeconds = static_cast<double>(characters) / 960.0;
  EXPECT_GE(elapsed.count(), 0.9 * lineSeconds);
  EXPECT_LE(elapsed.count(), 1.5 * lineSeconds + 0.2);
}

// How long a client that writes an upload two characters at a time spends in its writes,
// and how long it then waits for the first reply, on a fresh paced server.
struct PacedWriteTiming {
  std::chrono::duration<double> writing{};
  std::chrono::duration<double> waitingForReply{};
};

PacedWriteTiming writeUploadInPairs(const std::string& rest) {
  const Server server{pacedFaults()};
  const LineClient client{server.path()};
  const std::vector<std::uint8_t> data(400, 0x81);
  client.write(uploadHeader(2, data.size(), 1, 0, "FLOW"));
  EXPECT_EQ(client.read(1), kAck);

  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < rest.size(); i += 2) {
    client.write(rest.substr(i, 2));
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  const auto written = std::chrono::steady_clock::now();
  EXPECT_EQ(client.readLine(std::chrono::seconds(5)), "2 FLOW 0 1 400\r\n");
  const auto replied = std::chrono::steady_clock::now();
  return {written - start, replied - written};
}

// A pseudo-terminal's tcdrain() does not wait, so with pacing on the server holds back a
// client's writes while the line is busy. A client that writes two characters at a time,
// as an upload does, then waits in its writes for about the line time and gets its
// replies promptly after the last write, as on a real line. The client pauses briefly
// between writes (still far faster than the line) so that a moment in which the machine
// does not run the server lets only a few characters slip ahead.
//
// The server sees a client's bytes only after the kernel's worker has moved them from the
// slave to the master; on a busy machine that worker can lag so far behind that a whole
// burst gets through before the gate learns of it. So the upload is tried a few times,
// each on a fresh server, and one run within the bounds is enough. Without the gate the
// writes take under 0.1 s in every run.
TEST(PacedServerWritesTest, ClientWritesWaitForTheLine) {
  // Without real-time priority for the server's thread, a client the gate wakes can keep
  // the server from closing it again, and the bounds below do not hold.
  bool realtimeAllowed = false;
  std::thread([&realtimeAllowed] { realtimeAllowed = setRealtimePriority(true); }).join();
  if (!realtimeAllowed) {
    GTEST_SKIP() << "real-time scheduling is not permitted here";
  }
  const std::string rest = hexDigits(std::vector<std::uint8_t>(400, 0x81)) + "\r\nLIST\r\n";
  // What slips through while the server waits for the machine gets ahead of the line, so
  // the bounds leave room for that.
  const double lineSeconds = static_cast<double>(rest.size()) / 960.0;
  constexpr int kAttempts = 5;
  std::string seen;
  bool withinBounds = false;
  for (int attempt = 0; attempt < kAttempts && !withinBounds; ++attempt) {
    const PacedWriteTiming timing = writeUploadInPairs(rest);
    if (::testing::Test::HasFailure()) {
      return;
    }
    seen += "writing " + std::to_string(timing.writing.count()) + " s, then waiting " +
            std::to_string(timing.waitingForReply.count()) + " s\n";
    withinBounds = timing.writing.count() >= 0.5 * lineSeconds &&
                   timing.waitingForReply.count() < 0.5 * lineSeconds;
  }
  EXPECT_TRUE(withinBounds) << "line time " << lineSeconds << " s; no run had at least half "
                            << "of it in the writes and less than half after them:\n"
                            << seen;
}

// A client that hands over a whole upload in one write gets its replies only after the
// line has carried every character, as on a real line: how a client writes does not
// change the line's clock. Only the lower bound is checked; a busy machine can only add.
TEST_F(PacedServerTest, AWholeUploadInOneWriteTakesItsLineTime) {
  const std::vector<std::uint8_t> data(1000, 0x42);
  const std::string upload =
      uploadHeader(9, data.size(), 1, 0, "BIG") + hexDigits(data) + "\r\nLIST\r\n";
  const std::string entry = "9 BIG 0 1 1000\r\n";
  const auto start = std::chrono::steady_clock::now();
  client.write(upload);
  EXPECT_EQ(client.read(1), kAck);
  EXPECT_EQ(client.readLine(std::chrono::seconds(5)), entry);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed.count(), static_cast<double>(upload.size() + entry.size()) / 960.0);
}

}  // namespace
}  // namespace ktsim::testing
