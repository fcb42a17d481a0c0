// The trace through the shared object: KT47200M_TRACE read at each KT_Open, against the
// simulated generator.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): setenv, unsetenv
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "generator_route.h"
#include "kt47200m_sim/server.h"
#include "rds_kt47200m.h"
#include "scripted_line.h"
#include "temp_dir.h"
#include "trace_lines.h"

namespace kt_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test drives the library through its KT_ calls and then compares two trace files: the
// library's at path_ and the simulator's at SimulatorTrace(). The usual order is StartGenerator,
// TraceTo, KT_Open, the calls under test, KT_Close, then Library(). TraceTo has to come before
// KT_Open, because the variable takes effect at an open. In both files '>' marks bytes to the
// generator and '<' bytes from it, so the two can be compared directly.
class TraceTest : public ::testing::Test {
 protected:
  TraceTest() = default;
  // The environment belongs to the whole process, so a path left set would make the opens of later
  // tests trace as well.
  ~TraceTest() override { ::unsetenv(kt::common::kTraceVariable); }
  TraceTest(const TraceTest&) = delete;
  TraceTest& operator=(const TraceTest&) = delete;

  // The library's connection outlives a test object. KT_ERR_PORT only means that no port was open,
  // so it is as good a start as KT_OK.
  void SetUp() override {
    const int closed = KT_Close();
    ASSERT_TRUE(closed == KT_OK || closed == KT_ERR_PORT);
  }
  // Runs before the members are destroyed, so the port is closed while the simulator and the
  // folder still exist.
  void TearDown() override {
    const int closed = KT_Close();
    EXPECT_TRUE(closed == KT_OK || closed == KT_ERR_PORT);
  }

  // Starts the simulated generator on `route`, tracing its own side, and maps port 1 to it.
  void StartGenerator(Route route = Route::kPty, ktsim::Faults faults = {}) {
    // The new route is built before the assignment destroys an old one; tests that start a
    // generator twice therefore reset route_ themselves first.
    route_ = std::make_unique<GeneratorRoute>(route, faults);
    route_->Simulator().traceTo(SimulatorTrace());
    MapPort(1, route_->Device());
  }

  // Replaces an earlier path, and changes nothing for a connection that is already open.
  static void TraceTo(const std::string& path) {
    ASSERT_EQ(::setenv(kt::common::kTraceVariable, path.c_str(), 1), 0);
  }

  TraceLines Library() const { return TraceLines::Read(path_); }
  // Settles the simulator before its file is read, so that bytes still under way are not missed. A
  // failed settle is reported, but the file is read all the same.
  TraceLines Generator() {
    EXPECT_TRUE(route_->Simulator().settle());
    return TraceLines::Read(SimulatorTrace());
  }
  std::string SimulatorTrace() const { return dir_ + "/simulator.trace"; }

  // The order of these members matters: dir_ and path_ are built from folder_, and route_,
  // declared last, is destroyed first, before the folder that holds its trace.
  ktsim::testing::TempDir folder_;
  const std::string dir_ = folder_.path();
  const std::string path_ = dir_ + "/line.trace";
  std::unique_ptr<GeneratorRoute> route_;
};

TEST_F(TraceTest, RecordsEachCallWithItsBytesAndResult) {
  StartGenerator();
  TraceTo(path_);
  ASSERT_EQ(KT_Open(1), KT_OK);
  sKT_state state{};
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  EXPECT_EQ(KT_SelectProg(5), KT_ERR_SLOT_EMPTY);  // nothing sent
  ASSERT_EQ(KT_Reset(), KT_OK);
  ASSERT_EQ(KT_Close(), KT_OK);

  const TraceLines trace = Library();
  EXPECT_TRUE(trace.unreadable.empty());
  ASSERT_FALSE(trace.records.empty());
  const std::string header = trace.records.front().text;
  EXPECT_TRUE(header.starts_with("trace library 1.0.0 pid " + std::to_string(::getpid()) + " "))
      << header;
  // The header is the time origin of the records that follow.
  EXPECT_EQ(trace.records.front().time, std::chrono::microseconds(0));
  std::vector<std::string> sequence = trace.Sequence();
  // The header holds the process id and further text that is not fixed, so it is left out of the
  // exact comparison.
  sequence.erase(sequence.begin());
  const std::string reply = Generator().Bytes('<');
  // The generator sent two replies, the flags and then the one byte 0x11 for the reset. Cutting
  // the last byte leaves the flags reply, which the library must have traced as one record.
  const std::string flagsReply = reply.substr(0, reply.size() - 1);
  EXPECT_THAT(sequence,
              ElementsAre("# open 1 " + route_->Device() + " (terminal)", "# KT_Open -> 0",
                          "# KT_GetState", "> FLAGS\r\n", "< " + flagsReply, "# KT_GetState -> 0",
                          "# KT_SelectProg", "# KT_SelectProg -> -8", "# KT_Reset", "> RESET\r\n",
                          "< \x11", "# KT_Reset -> 0", "# KT_Close", "# close", "# KT_Close -> 0"));
  // Equal times are allowed; only a step backwards fails.
  for (std::size_t i = 1; i < trace.records.size(); ++i) {
    EXPECT_GE(trace.records[i].time, trace.records[i - 1].time);
  }
  EXPECT_EQ(trace.Bytes('>'), Generator().Bytes('>'));
  EXPECT_EQ(trace.Bytes('<'), reply);
}

TEST_F(TraceTest, EachOpenAppendsItsOwnSession) {
  StartGenerator();
  // The temporary stream is closed at the end of this statement, so the line is in the file before
  // the library opens it. It is no record and turns up in `unreadable`, which shows that the opens
  // append and do not truncate.
  ASSERT_TRUE(std::ofstream(path_) << "kept\n");
  TraceTo(path_);
  ASSERT_EQ(KT_Open(1), KT_OK);
  ASSERT_EQ(KT_Reset(), KT_OK);
  ASSERT_EQ(KT_Close(), KT_OK);
  ASSERT_EQ(KT_Open(1), KT_OK);
  ASSERT_EQ(KT_Close(), KT_OK);
  // Off again: the next open writes nothing.
  ASSERT_EQ(::unsetenv(kt::common::kTraceVariable), 0);
  // This session stays open while the file is read; TearDown closes it.
  ASSERT_EQ(KT_Open(1), KT_OK);
  ASSERT_EQ(KT_Reset(), KT_OK);

  const TraceLines trace = Library();
  EXPECT_THAT(trace.unreadable, ElementsAre("kept"));
  std::size_t headers = 0;
  for (const std::string& note : trace.Notes()) {
    headers += note.starts_with("trace library ") ? 1 : 0;
  }
  EXPECT_EQ(headers, 2U);
  // Two resets were sent, but the second belongs to the untraced third session.
  EXPECT_EQ(trace.Bytes('>'), "RESET\r\n");
}

TEST_F(TraceTest, ATraceThatCannotBeWrittenChangesNothing) {
  StartGenerator();
  // A named pipe that nobody reads must not hold the open either.
  const std::string pipe = dir_ + "/pipe";
  // Opening a pipe for writing normally blocks until a reader comes.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Three ways to fail: a folder that does not exist, a path that is itself a directory, and the
  // pipe.
  for (const std::string& path : {dir_ + "/missing/line.trace", dir_, pipe}) {
    TraceTo(path);
    ASSERT_EQ(KT_Open(1), KT_OK) << path;
    sKT_state state{};
    EXPECT_EQ(KT_GetState(&state), KT_OK) << path;
    EXPECT_EQ(state.freqA, 87.5);
    EXPECT_EQ(KT_Close(), KT_OK);
  }
  // Tracing must not create missing parent folders.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/missing"));
}

TEST_F(TraceTest, AFailedOpenIsTracedAndKeepsItsErrno) {
  MapPort(1, dir_ + "/no-such-device");
  TraceTo(path_);
  // Cleared so that ENOENT below can only come from this open.
  errno = 0;
  EXPECT_EQ(KT_Open(1), KT_ERR_PORT);
  EXPECT_EQ(errno, ENOENT);
  // No connection, no trace: later calls write nothing.
  sKT_state state{};
  EXPECT_EQ(KT_GetState(&state), KT_ERR_PORT);
  std::vector<std::string> notes = Library().Notes();
  ASSERT_FALSE(notes.empty());
  notes.erase(notes.begin());
  // The list is exact, so it also shows that the KT_GetState after the failed open left no note.
  EXPECT_THAT(notes,
              ElementsAre("open 1 " + dir_ + "/no-such-device (terminal)",
                          "open failed: " + std::string(std::strerror(ENOENT)), "KT_Open -> -2"));
}

TEST_F(TraceTest, TimeOutsAndDiscardedInputAreNoted) {
  ktsim::Faults silent;
  silent.silent = true;
  StartGenerator(Route::kPty, silent);
  TraceTo(path_);
  ASSERT_EQ(KT_Open(1), KT_OK);
  EXPECT_EQ(KT_Reset(), KT_ERR_NO_ANSWER);
  // The generator must answer again, or the KT_GetState below would time out too.
  route_->Simulator().setFaults({});
  // A reply that comes too late is dropped before the next command, and shown.
  route_->Simulator().sendRaw("late\x11");
  // The late bytes have to be under way before KT_GetState starts, or there would be nothing to
  // discard.
  ASSERT_TRUE(route_->Simulator().settle());
  sKT_state state{};
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  ASSERT_EQ(KT_Close(), KT_OK);

  const std::vector<std::string> sequence = Library().Sequence();
  // Position of the first equal entry; one that is missing gives sequence.size(), beyond every
  // real position.
  const auto at = [&sequence](const std::string& entry) {
    return std::find(sequence.begin(), sequence.end(), entry) - sequence.begin();
  };
  // Matched by its start, since the duration in the note varies.
  const auto timeout = std::find_if(sequence.begin(), sequence.end(), [](const std::string& s) {
    return s.starts_with("# time-out after ");
  });
  ASSERT_NE(timeout, sequence.end());
  EXPECT_LT(at("> RESET\r\n"), timeout - sequence.begin());
  EXPECT_LT(timeout - sequence.begin(), at("# KT_Reset -> -4"));
  EXPECT_LT(at("# KT_GetState"), at("< late\x11"));
  // Four letters and the byte 0x11 make the 5 bytes; the note directly follows the record that
  // shows them.
  EXPECT_EQ(at("< late\x11") + 1, at("# discarded 5 bytes of input"));
  EXPECT_LT(at("# discarded 5 bytes of input"), at("> FLAGS\r\n"));
  // Discarded or not, every byte the generator sent is in the trace.
  EXPECT_EQ(Library().Bytes('<'), Generator().Bytes('<'));
}

// The trace says why the connection went, and the calls fail as they do untraced.
TEST_F(TraceTest, ALostConnectionSaysWhy) {
  std::vector<int> results;
  // The untraced round comes first, so results[0] is the reference and the file holds the traced
  // round only.
  for (const bool traced : {false, true}) {
    StartGenerator(Route::kSimTcp);
    if (traced) {
      TraceTo(path_);
    }
    ASSERT_EQ(KT_Open(1), KT_OK);
    route_->StopServerEnd();
    sKT_state state{};
    // The first call after the loss meets it, and its code is kept for comparison; from then on
    // the port counts as closed and calls return KT_ERR_PORT.
    results.push_back(KT_GetState(&state));
    EXPECT_EQ(KT_GetState(&state), KT_ERR_PORT);
    EXPECT_EQ(KT_Close(), KT_ERR_PORT);
    route_.reset();
  }
  EXPECT_LT(results[0], 0);
  EXPECT_EQ(results[1], results[0]);
  const std::vector<std::string> notes = Library().Notes();
  const auto lost = std::find_if(notes.begin(), notes.end(), [](const std::string& note) {
    return note.starts_with("connection lost (");
  });
  ASSERT_NE(lost, notes.end());
  EXPECT_THAT(*lost, HasSubstr("the other side closed it"));
  // The search starts at the loss, so the close must be noted after it.
  EXPECT_NE(std::find(lost, notes.end(), "close"), notes.end());
  EXPECT_EQ(notes.back(), "KT_Close -> -2");
}

// What the generator receives and sends is the same with the trace as without it.
TEST_F(TraceTest, TheWireBytesAreTheSameWithoutIt) {
  std::vector<std::string> received;
  std::vector<std::string> sent;
  for (const bool traced : {false, true}) {
    StartGenerator();
    if (traced) {
      TraceTo(path_);
    } else {
      ASSERT_EQ(::unsetenv(kt::common::kTraceVariable), 0);
    }
    ASSERT_EQ(KT_Open(1), KT_OK);
    // Two groups of 13 bytes, which the command announces as length 26.
    const std::vector<unsigned char> groups(26, 0x5A);
    ASSERT_EQ(KT_StoreProg(groups.data(), 2, 7, 3, 0, "WIRE"), KT_OK);
    ASSERT_EQ(KT_SelectProg(7), KT_OK);
    sKT_state state{};
    ASSERT_EQ(KT_GetState(&state), KT_OK);
    ASSERT_EQ(KT_SetFreq(KT_FREQ_B, 99.1), KT_OK);
    ASSERT_EQ(KT_Close(), KT_OK);
    const TraceLines generator = Generator();
    received.push_back(generator.Bytes('>'));
    sent.push_back(generator.Bytes('<'));
    // Both rounds use this file name, so it is removed once its bytes are copied.
    std::filesystem::remove(SimulatorTrace());
    route_.reset();
  }
  EXPECT_EQ(received[0], received[1]);
  EXPECT_EQ(sent[0], sent[1]);
  // Guards against two equal but empty strings: slot 7, 26 bytes, 3 times, follow-on 0, and each
  // 0x5A written as the digits 5A.
  EXPECT_THAT(received[1], HasSubstr("PROG 7 26 3 0 WIRE 5A5A"));
  EXPECT_EQ(Library().Bytes('>'), received[1]);
}

}  // namespace
}  // namespace kt_test
