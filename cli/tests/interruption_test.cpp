// Ctrl+C and SIGTERM: an upload under way is finished first, a second signal ends at once,
// and every other command ends at once with 128 + the signal's number.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "sim_fixture.h"
#include "temp_dir.h"

namespace {

// Starts the tool as a separate process, waits until the simulator has received a known piece of
// the command, and only then sends the signal, so that it arrives at a known stage. The simulated
// line is paced to keep an upload running long enough to be interrupted. Afterwards the tests
// compare the messages on stderr, the exit code and what the slot holds. Where a test runs several
// cases, the received text is cleared before each, as the wait would otherwise be satisfied by the
// previous one.
class Interruption : public SimFixture {
 protected:
  Interruption() {
    ktsim::Faults paced;
    paced.paced = true;
    Restart(paced);
  }

  // A sequence file of `groups` groups; on the paced line 13 groups take about 0.27 s.
  std::string WriteSequence(int groups) {
    // Kept in a member so that a test can compare the slot's content with what was written to the
    // file.
    data_.resize(static_cast<std::size_t>(groups) * 13);
    for (std::size_t i = 0; i < data_.size(); ++i) {
      // The cast keeps the low eight bits: index 9 gives 9 * 29 + 3 = 264, stored as 8. As 29 is
      // odd, 256 bytes in a row are all different, so lost or shifted bytes show in the
      // comparison.
      data_[i] = static_cast<std::uint8_t>(i * 29 + 3);
    }
    std::string path = dir_.path() + "/sequence.rds";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the tool is started on it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data_.data()),
               static_cast<std::streamsize>(data_.size()));
    return path;
  }

  // Waits (polling the simulator) until the line has carried `text`; false after 10 s.
  bool WaitForReceived(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Looks through the whole text received since the last clearing, so it also succeeds when the
    // text came before the call.
    while (Simulator().received().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // Empty when nothing is stored in the slot, which is how the tests tell a finished upload from
  // one cut short.
  std::optional<ktsim::Slot> SlotAt(int slot) {
    return Simulator().withGenerator([slot](ktsim::Generator& g) { return g.slot(slot); });
  }
  int Program() {
    return Simulator().withGenerator([](ktsim::Generator& g) { return g.program(); });
  }

  std::vector<std::uint8_t> data_;
  ktsim::testing::TempDir dir_;
};

struct SignalCase {
  int signal;
  const char* lang;
  const char* finishing;  // a pattern
  const char* after;
};

// The finishing texts are regular expressions because the seconds left vary; brackets and plus
// signs in them are therefore escaped. The closing texts are compared literally.
const SignalCase kFinishCases[] = {
    {SIGINT, "C.UTF-8",
     R"(kt47200m: interrupted: finishing the upload first, \d+ s left \(Ctrl\+C again ends at once\))",
     "kt47200m: interrupted: the upload was finished, nothing after it was done"},
    {SIGTERM, "de_DE.UTF-8",
     R"(kt47200m: unterbrochen: die Übertragung wird noch beendet, noch \d+ s \(erneut Strg\+C beendet sofort\))",
     "kt47200m: unterbrochen: die Übertragung wurde noch beendet, alles danach unterbleibt"},
};

TEST_F(Interruption, TheFirstSignalLetsTheUploadFinish) {
  const std::string file = WriteSequence(40);
  for (const auto& c : kFinishCases) {
    Simulator().clearReceived();
    RunningTool tool({"-d", Simulator().path(), "upload", file, "--slot", "3", "--select"},
                     {{"LANG", c.lang}});
    // A signal sent before the upload has begun would end the tool at once, and there would be
    // nothing to finish.
    ASSERT_TRUE(WaitForReceived("PROG 3 ")) << "the upload did not begin";
    tool.Signal(c.signal);
    const std::string finishing = tool.ReadErrorLine();
    EXPECT_TRUE(std::regex_match(finishing, std::regex(c.finishing))) << finishing;
    EXPECT_EQ(tool.ReadErrorLine(), c.after);
    // SIGINT is 2 and SIGTERM 15, so the codes are 130 and 143.
    EXPECT_EQ(tool.Wait(), 128 + c.signal);
    EXPECT_FALSE(tool.Signaled()) << "an exit, not the signal's default action";
    ASSERT_TRUE(Simulator().settle());
    const auto stored = SlotAt(3);
    ASSERT_TRUE(stored.has_value()) << "the upload was cut short";
    EXPECT_EQ(stored->data, data_);
    EXPECT_EQ(Program(), 0) << "--select comes after the upload: not done";
    // The generator answers the next command.
    EXPECT_EQ(Run({"--quiet", "status"}).exit_code, 0);
    // Empties the slot for the next case, whose check for a stored program would otherwise be met
    // by this one's.
    ASSERT_TRUE(Simulator().withGenerator([](ktsim::Generator& g) { return g.erase(3); }));
  }
}

// Under --json stderr holds nothing but the one error object, also when interrupted.
TEST_F(Interruption, UnderJsonTheInterruptedUploadIsOneErrorObject) {
  const std::string file = WriteSequence(40);
  RunningTool tool({"-d", Simulator().path(), "--json", "upload", file, "--slot", "3"});
  ASSERT_TRUE(WaitForReceived("PROG 3 "));
  tool.Signal(SIGINT);
  // The first line on stderr is already the error object: the notice about finishing the upload,
  // which the plain output prints first, must not appear here.
  EXPECT_EQ(tool.ReadErrorLine(),
            R"({"error":{"exit":130,"code":null,"message":"interrupted: the upload was )"
            R"(finished, nothing after it was done"}})");
  EXPECT_EQ(tool.ReadLine(), "") << "no result: the command did not end as asked";
  EXPECT_EQ(tool.Wait(), 130);
  EXPECT_TRUE(SlotAt(3).has_value());
}

TEST_F(Interruption, ASecondSignalEndsAtOnceAndSaysTheGeneratorMayWait) {
  const std::string file = WriteSequence(200);  // about 5.5 s on the line
  for (const int signal : {SIGINT, SIGTERM}) {
    Simulator().clearReceived();
    RunningTool tool({"-d", Simulator().path(), "upload", file, "--slot", "4"});
    ASSERT_TRUE(WaitForReceived("PROG 4 "));
    tool.Signal(signal);
    EXPECT_NE(tool.ReadErrorLine().find("finishing the upload first"), std::string::npos);
    // Sent once the first notice has been read, so the tool has surely handled the first signal.
    // Two equal signals sent back to back could merge into one, as pending standard signals are
    // not queued.
    tool.Signal(SIGINT);
    EXPECT_EQ(tool.ReadErrorLine(),
              "kt47200m: ended in the middle of the upload: the generator may still be waiting "
              "for the rest of the program and may not answer the next command");
    // The second signal decides the code: after SIGTERM and then SIGINT it is 130, not 143.
    EXPECT_EQ(tool.Wait(), 128 + SIGINT);
    EXPECT_FALSE(tool.Signaled());
    ASSERT_TRUE(Simulator().settle());
    EXPECT_FALSE(SlotAt(4).has_value()) << "ended before the upload was done";
  }
}

// Outside an upload nothing is left half done on the line: the tool ends at once.
TEST_F(Interruption, OtherCommandsEndAtOnceWith128PlusTheSignal) {
  ktsim::Faults silent;
  silent.silent = true;  // the status query waits for an answer that never comes
  Restart(silent);
  struct Case {
    int signal;
    std::vector<std::string> options;
    std::function<void(const std::string&)> check;
  };
  const Case cases[] = {
      {SIGINT, {}, [](const std::string& err) { EXPECT_EQ(err, "kt47200m: interrupted"); }},
      {SIGTERM,
       {"--json"},
       [](const std::string& err) {
         EXPECT_EQ(err, R"({"error":{"exit":143,"code":null,"message":"interrupted"}})");
       }},
      {SIGINT,
       {"--lang", "de"},
       [](const std::string& err) { EXPECT_EQ(err, "kt47200m: unterbrochen"); }},
  };
  for (const auto& c : cases) {
    Simulator().clearReceived();
    std::vector<std::string> arguments = {"-d", Simulator().path()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.emplace_back("status");
    RunningTool tool(arguments);
    // Once this part of the query has reached the simulator, the tool is past opening the port and
    // is waiting for the answer.
    ASSERT_TRUE(WaitForReceived("FLAGS"));
    tool.Signal(c.signal);
    c.check(tool.ReadErrorLine());
    EXPECT_EQ(tool.Wait(), 128 + c.signal);
    EXPECT_FALSE(tool.Signaled());
  }
}

}  // namespace
