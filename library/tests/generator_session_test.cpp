// The library through its shared object against the simulated generator,
// reached on each of the ways a port can name it: its pseudo-terminal, its
// own TCP port (raw and RFC 2217), and ser2net in front of its
// pseudo-terminal (raw and RFC 2217).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device_string.h"
#include "generator_route.h"
#include "kt47200m_sim/server.h"
#include "link.h"
#include "quick_session.h"
#include "rds_kt47200m.h"
#include "scripted_line.h"
#include "session_scenarios.h"
#include "tcp_connect.h"

namespace kt_test {
namespace {

std::string RouteTestName(const ::testing::TestParamInfo<Route>& info) {
  return RouteName(info.param);
}

class SessionTest : public ::testing::TestWithParam<Route> {
 protected:
  void Connect(ktsim::Faults faults = {}, int memory = ktsim::Generator::kDefaultMemoryBytes) {
    const int closed = KT_Close();
    ASSERT_TRUE(closed == KT_OK || closed == KT_ERR_PORT);
    route_.reset();
    if (NeedsSer2net(GetParam()) && !Ser2netBridge::Available()) {
      GTEST_SKIP() << "ser2net is not installed (scripts/install-deps installs it)";
    }
    route_ = std::make_unique<GeneratorRoute>(GetParam(), faults, memory);
    MapPort(1, route_->Device());
    ASSERT_EQ(KT_Open(1), KT_OK) << route_->Device();
  }
  void SetUp() override { Connect(); }
  void TearDown() override {
    const int closed = KT_Close();
    EXPECT_TRUE(closed == KT_OK || closed == KT_ERR_PORT);
  }

  void SetFaults(const ktsim::Faults& faults) { Simulator().setFaults(faults); }

  // What the generator received since the last call, once it has processed it.
  std::string Received() {
    EXPECT_TRUE(Simulator().settle());
    std::string bytes = Simulator().received();
    Simulator().clearReceived();
    return bytes;
  }

  ktsim::Server& Simulator() { return route_->Simulator(); }
  const std::string& Device() const { return route_->Device(); }
  void StopServerEnd() { route_->StopServerEnd(); }

 private:
  std::unique_ptr<GeneratorRoute> route_;
};

INSTANTIATE_TEST_SUITE_P(Routes, SessionTest,
                         ::testing::Values(Route::kPty, Route::kSimTcp, Route::kSimRfc2217,
                                           Route::kSer2netRaw, Route::kSer2netRfc2217),
                         RouteTestName);

TEST_P(SessionTest, StoreListSelectDelete) {
  // The generator holds exactly the bytes sent.
  kt_test::StoreListSelectDelete([this](const std::vector<unsigned char>& sent) {
    const auto stored = Simulator().withGenerator([](ktsim::Generator& g) { return g.slot(5); });
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->data, std::vector<std::uint8_t>(sent.begin(), sent.end()));
    EXPECT_EQ(stored->name, "Demo_1");
  });
}

TEST_P(SessionTest, ANameEndingInABlankIsFoundAsListed) {
  kt_test::ANameEndingInABlankIsFoundAsListed();
}

TEST_P(SessionTest, SetStateThenGetStateRoundTrip) {
  kt_test::SetStateThenGetStateRoundTrip();
}

TEST_P(SessionTest, ResetRestoresFactorySettings) {
  kt_test::ResetRestoresFactorySettings();
}

TEST_P(SessionTest, NoiseBeforeReplyLinesIsSkipped) {
  ktsim::Faults faults;
  faults.noise = true;
  SetFaults(faults);
  const std::vector<unsigned char> data = Groups(3);
  ASSERT_EQ(KT_StoreProg(data.data(), 3, 2, 4, 7, "NOISY"), KT_OK);
  sKT_state state{};
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  EXPECT_GT(state.freqA, 0.0);
  EXPECT_EQ(KT_GetNumberOfProgs(), 1);
}

// Another program had the terminal open first and reads from it too: now and then it
// waits in a read when a reply comes and takes it. No call may wait longer than its
// time-outs for bytes that someone else took. On a session of the test's own, whose
// time-outs are quick, as every meeting with the other reader waits one out.
class TerminalSessionTest : public ::testing::TestWithParam<Route> {};

TEST_P(TerminalSessionTest, ASecondReaderOfTheTerminalCannotMakeACallHang) {
  GeneratorRoute route(GetParam());
  ktsim::Server& simulator = route.Simulator();
  const int other = open(simulator.path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  QuickSession session;
  ASSERT_EQ(session.Open(1, route.Device()), KT_OK);

  std::atomic<bool> armed{false};
  std::atomic<bool> stop{false};
  std::atomic<long> taken{0};
  std::thread reader([&] {
    char buffer[4096];
    while (!stop) {
      if (!armed.exchange(false)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      const ssize_t n = read(other, buffer, sizeof buffer);  // blocks until bytes come
      taken += n > 0 ? n : 0;
    }
  });
  // A FLAGS call reads two reply lines.
  const auto bound = 2 * session.Times().line + std::chrono::milliseconds(500);
  // Should a call hang all the same, the line is fed, so that the call returns and the
  // test reports it instead of hanging.
  std::atomic<kt::Clock::rep> callStart{0};
  std::thread watchdog([&] {
    const auto limit = std::chrono::duration_cast<kt::Clock::duration>(bound).count();
    while (!stop) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const kt::Clock::rep started = callStart;
      if (started != 0 && kt::Clock::now().time_since_epoch().count() - started > limit) {
        simulator.sendRaw("X\r\n");
      }
    }
  });

  constexpr int kCalls = 200;
  constexpr int kEvery = 40;  // one call in kEvery meets the other reader
  int answered = 0;
  for (int i = 0; i < kCalls; ++i) {
    if (i % kEvery == 0) {
      armed = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the other waits in read
    }
    sKT_state state{};
    const auto start = kt::Clock::now();
    callStart = start.time_since_epoch().count();
    const int result = session.GetState(&state);
    const auto took = kt::Clock::now() - start;
    callStart = 0;
    EXPECT_TRUE(result == KT_OK || result == KT_ERR_NO_ANSWER) << i << ": " << result;
    EXPECT_LT(took, bound) << i;
    answered += result == KT_OK ? 1 : 0;
  }
  stop = true;
  armed = false;
  simulator.sendRaw("\r\n");  // in case the other reader still waits
  reader.join();
  watchdog.join();
  EXPECT_EQ(close(other), 0);
  EXPECT_GT(taken, 0);                                  // the other reader took replies
  EXPECT_GE(answered, kCalls - 2 * (kCalls / kEvery));  // the library got the others
}

INSTANTIATE_TEST_SUITE_P(Routes, TerminalSessionTest, ::testing::Values(Route::kPty),
                         RouteTestName);

TEST_P(SessionTest, FaultsReachEveryFailure) {
  const std::vector<unsigned char> data = Groups(2);
  ASSERT_EQ(KT_StoreProg(data.data(), 2, 3, 1, 0, "KEEP"), KT_OK);

  ktsim::Faults faults;
  faults.keepAfterDelete = true;
  SetFaults(faults);
  EXPECT_EQ(KT_DeleteProg(3), KT_ERR_SLOT_OCCUPIED);

  faults = {};
  faults.storeDiffers = true;
  SetFaults(faults);
  EXPECT_EQ(KT_StoreProg(data.data(), 2, 4, 1, 0, "DIFF"), KT_ERR_SLOT_FAULTY);

  faults = {};
  faults.ackByte = 'P';
  SetFaults(faults);
  Received();
  EXPECT_EQ(KT_SelectProg(3), KT_ERR_NO_ANSWER);
  EXPECT_EQ(KT_StoreProg(data.data(), 2, 6, 1, 0, "NOACK"), KT_ERR_NO_ANSWER);
  // No data followed the refused header.
  EXPECT_EQ(Received(), "PROG 3\r\nPROG 6 26 1 0 NOACK ");
}

TEST_P(SessionTest, StatusFaults) {
  sKT_state state{};
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  const int bkBefore = state.bk;

  ktsim::Faults faults;
  faults.bothCarriersActive = true;
  SetFaults(faults);
  EXPECT_EQ(KT_GetState(&state), KT_ERR_NO_ANSWER);
  EXPECT_EQ(state.sk, -1);

  faults = {};
  faults.freqOutOfRange = true;
  SetFaults(faults);
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  EXPECT_EQ(state.freqA, -1.0);
  EXPECT_EQ(state.freqB, -1.0);

  faults = {};
  faults.missingKeywords = true;
  SetFaults(faults);
  ASSERT_EQ(KT_SetSwitch(KT_BK, bkBefore != 1), KT_OK);
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  EXPECT_EQ(state.bk, bkBefore);  // not reported: the cached value stays
  EXPECT_EQ(state.freqB, -1.0);
  EXPECT_GT(state.freqA, 0.0);
}

// Each of the two time-outs below in a test of its own, so that they can run side by side.
TEST_P(SessionTest, ACutListingClearsTheDirectory) {
  const std::vector<unsigned char> data = Groups(1);
  ASSERT_EQ(KT_StoreProg(data.data(), 1, 1, 1, 0, "A"), KT_OK);
  ASSERT_EQ(KT_StoreProg(data.data(), 1, 2, 1, 0, "B"), KT_OK);
  // A new connection lists the directory again.
  MapPort(2, "/dev/kt-no-such-device");
  ASSERT_EQ(KT_Open(2), KT_ERR_PORT);
  ASSERT_EQ(KT_Open(1), KT_OK);

  ktsim::Faults faults;
  faults.listCutAfter = 1;
  SetFaults(faults);
  EXPECT_EQ(KT_GetNumberOfProgs(), KT_ERR_NO_ANSWER);
  EXPECT_EQ(KT_SelectProg(1), KT_ERR_SLOT_EMPTY);  // the directory was cleared
}

// The library waits the generator's whole time-out before it gives up.
TEST_P(SessionTest, ASilentGeneratorIsNoAnswer) {
  ktsim::Faults faults;
  faults.silent = true;
  SetFaults(faults);
  const auto start = kt::Clock::now();
  EXPECT_EQ(KT_Reset(), KT_ERR_NO_ANSWER);
  EXPECT_GE(kt::Clock::now() - start, kt::kByteTimeout);
}

TEST_P(SessionTest, FreeMemoryBoundsUploads) {
  Connect({}, 260);
  const std::vector<unsigned char> data = Groups(21);
  EXPECT_EQ(KT_StoreProg(data.data(), 21, 1, 1, 0, nullptr), KT_ERR_NO_MEMORY);
  EXPECT_EQ(Received(), "LIST\r\n");
  EXPECT_EQ(KT_StoreProg(data.data(), 20, 1, 1, 0, nullptr), KT_OK);
  EXPECT_EQ(KT_GetFreeMemory(), 0);
}

// A write is done when the network stack or the pseudo-terminal has the bytes;
// the 9600-baud line needs 2.7 s for these (the simulator holds them back that
// long). The closing listing's reply still gets its time-out counted from when
// the line has sent them.
TEST_P(SessionTest, AnUploadLongerOnTheLineThanTheReadTimeOut) {
  ktsim::Faults paced;
  paced.paced = true;
  Connect(paced);
  const std::vector<unsigned char> data = Groups(100);
  ASSERT_EQ(KT_GetNumberOfProgs(), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(KT_StoreProg(data.data(), 100, 7, 1, 0, "LONG"), KT_OK);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(seconds, 2.6);  // the line's time: the generator was paced
  EXPECT_EQ(KT_GetNumberOfProgs(), 1);
}

// The server goes away between calls: the next call fails at once, the port
// is closed, and opening it again reaches the server once it is back.
using NetworkSessionTest = SessionTest;

TEST_P(NetworkSessionTest, ADroppedConnectionFailsAtOnceAndTheNextOpenRecovers) {
  sKT_state state{};
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  StopServerEnd();
  const auto start = std::chrono::steady_clock::now();
  const int result = KT_GetState(&state);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(result == KT_ERR_WRITE || result == KT_ERR_NO_ANSWER) << result;
  EXPECT_LT(seconds, 1.0);
  EXPECT_EQ(KT_GetState(&state), KT_ERR_PORT);
  EXPECT_EQ(KT_Close(), KT_ERR_PORT);
  Connect();
  EXPECT_EQ(KT_GetState(&state), KT_OK);
  EXPECT_DOUBLE_EQ(state.freqA, 87.5);
}

// The servers take one client at a time and turn a further one away.
TEST_P(NetworkSessionTest, AServerBusyWithAnotherClientIsAPortError) {
  ASSERT_EQ(KT_Close(), KT_OK);
  const auto endpoint = kt::ParseDeviceString(Device());
  ASSERT_TRUE(endpoint.has_value());
  // Another client, once the server has let go of the library's connection.
  int other = -1;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (other < 0 && std::chrono::steady_clock::now() < until) {
    other = kt::ConnectTcp(endpoint->host, endpoint->port);
    ASSERT_GE(other, 0);
    if (kt::PeerHangsUpWithin(other, std::chrono::milliseconds(200))) {
      ASSERT_EQ(close(other), 0);
      other = -1;
    }
  }
  ASSERT_GE(other, 0) << "the server never kept another client";
  sKT_state state{};
  EXPECT_EQ(KT_Open(1), KT_ERR_PORT);
  EXPECT_EQ(KT_GetState(&state), KT_ERR_PORT);
  ASSERT_EQ(close(other), 0);
  // The library tries a server that turns it away once more for a while.
  EXPECT_EQ(KT_Open(1), KT_OK);
  EXPECT_EQ(KT_GetState(&state), KT_OK);
}

INSTANTIATE_TEST_SUITE_P(Routes, NetworkSessionTest,
                         ::testing::Values(Route::kSimTcp, Route::kSimRfc2217, Route::kSer2netRaw,
                                           Route::kSer2netRfc2217),
                         RouteTestName);

}  // namespace
}  // namespace kt_test
