// state save, state apply and watch against the simulated generator.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "sim_fixture.h"
#include "state_json.h"
#include "temp_dir.h"

namespace {

using ktsim::Carrier;
using ktsim::Switch;

// Sets the simulated generator up directly, runs the tool's state and watch commands against it,
// and checks exit codes, messages and files as well as the generator's own state. Most tests
// follow one path: prepare with withGenerator, run the command, then compare a Snapshot or parse
// the JSON that came out. Status files live in a temporary directory belonging to the fixture
// object, and gtest builds a new fixture for each test, so a name used in one test does not meet a
// file from another.
class StateCommands : public SimFixture {
 protected:
  // The unnamed stream is destroyed at the end of its statement, so the text is flushed and closed
  // before the tool can open the file. A subdirectory in `name` must already exist.
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir_.path() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  // A file that cannot be opened gives an empty string, which nlohmann::json::parse then rejects
  // by throwing, so a missing file still fails the test.
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The lambda returns by value, so the caller holds a copy that later commands do not change.
  // That is what lets a state from before a command be compared with one from after it.
  ktsim::Generator Snapshot() {
    return Simulator().withGenerator([](ktsim::Generator& g) { return g; });
  }

  ktsim::testing::TempDir dir_;
};

TEST_F(StateCommands, SaveThenApplyRestoresTheGenerator) {
  // Both frequencies, the carrier and STEREO differ from what the other tests find on a fresh
  // simulator (87.5 and 108.0 MHz, carrier A, stereo on), so a field that save or apply left out
  // would show.
  Simulator().withGenerator([](ktsim::Generator& g) {
    g.setFrequencyTenths(Carrier::A, 912);
    g.setFrequencyTenths(Carrier::B, 1055);
    g.setActiveCarrier(Carrier::B);
    g.setSwitch(Switch::DK, true);
    g.setSwitch(Switch::STEREO, false);
    g.setSwitch(Switch::ST1R, true);
    ktsim::Slot program;
    program.name = "P";
    program.data.assign(13, 1);
    // The slot is filled before it is selected, because selecting an empty one is refused.
    g.store(6, program);
    return g.selectProgram(6);
  });
  const ktsim::Generator before = Snapshot();
  const std::string file = dir_.path() + "/state.json";
  const ToolResult saved = Run({"state", "save", file});
  ASSERT_EQ(saved.exit_code, 0) << saved.err;
  EXPECT_EQ(saved.out, "");
  // Without a file name the status goes to stdout. Both forms are compared as parsed JSON, so
  // spacing and key order do not matter.
  const ToolResult printed = Run({"state", "save"});
  EXPECT_EQ(nlohmann::json::parse(printed.out), nlohmann::json::parse(Read(file)));
  EXPECT_EQ(nlohmann::json::parse(Read(file)).at("prog"), 6);

  // Everything different, then back.
  ASSERT_EQ(Run({"reset"}).exit_code, 0);
  // Slot 6 gets the same name and bytes as before, so that apply can select it and the comparison
  // of the whole generator can come out equal.
  Simulator().withGenerator([](ktsim::Generator& g) {
    ktsim::Slot program;
    program.name = "P";
    program.data.assign(13, 1);
    return g.store(6, program);
  });
  const ToolResult applied = Run({"state", "apply", file});
  ASSERT_EQ(applied.exit_code, 0) << applied.err;
  EXPECT_EQ(Snapshot(), before);

  // A saved "programs off" switches the program off again.
  ASSERT_EQ(Run({"select", "off"}).exit_code, 0);
  ASSERT_EQ(Run({"state", "save", file}).exit_code, 0);
  // Selecting 6 between save and apply gives apply a running program to switch off. Without it the
  // last check would pass even if apply ignored the saved 0.
  ASSERT_EQ(Run({"select", "6"}).exit_code, 0);
  ASSERT_EQ(Run({"state", "apply", file}).exit_code, 0);
  EXPECT_EQ(Snapshot().program(), 0);
}

TEST_F(StateCommands, ApplyLeavesMissingAndNullFieldsAlone) {
  // SK on and carrier B at 100.0 MHz are both away from their starting values, so an apply that
  // filled missing or null fields with defaults would be caught.
  Simulator().withGenerator([](ktsim::Generator& g) {
    g.setSwitch(Switch::SK, true);
    return g.setFrequencyTenths(Carrier::B, 1000);
  });
  const std::string file =
      Write("partial.json", R"({"freq_a": 99.9, "freq_b": null, "pilot": false, "bk": null})");
  ASSERT_EQ(Run({"state", "apply", file}).exit_code, 0);
  const ktsim::Generator after = Snapshot();
  // The file gives MHz while the simulator counts tenths, so 99.9 arrives as 999.
  EXPECT_EQ(after.frequencyTenths(Carrier::A), 999);
  EXPECT_EQ(after.frequencyTenths(Carrier::B), 1000);
  EXPECT_FALSE(after.switchOn(Switch::PILOT));
  EXPECT_TRUE(after.switchOn(Switch::SK));
  EXPECT_TRUE(after.switchOn(Switch::STEREO));
  EXPECT_EQ(after.activeCarrier(), Carrier::A);
}

// `content` is written to the file as it stands, and `reason` is the end of the expected message.
// Both are std::string because a content may hold a NUL byte, which would cut a C string short.
struct BadFileCase {
  std::string content;
  std::string reason;
};

TEST_F(StateCommands, ApplyRefusesFilesItCannotUseBeforeSendingAnything) {
  // The range check takes the number as given: 108.04 is refused although it would round to 108.0.
  // Text after a NUL is noticed too: {"prog":0} is 10 bytes long, so the rest starts at byte 10.
  // Control characters in an unknown name are printed escaped, and a long name is cut after 120
  // bytes, which leaves 199880 of 200000.
  const BadFileCase cases[] = {
      {"{\"freq_a\": 98.5,", "not JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"freq_a": "98.5"})", "\"freq_a\" must be a frequency from 87.5 to 108.0 MHz or null"},
      {R"({"freq_a": 0})", "\"freq_a\" must be a frequency from 87.5 to 108.0 MHz or null"},
      {R"({"freq_b": 0.04})", "\"freq_b\" must be a frequency from 87.5 to 108.0 MHz or null"},
      // Checked whole before anything is sent: the valid first field goes out neither.
      {R"({"freq_a": 98.5, "freq_b": 200})",
       "\"freq_b\" must be a frequency from 87.5 to 108.0 MHz or null"},
      {R"({"freq_a": 87.4})", "\"freq_a\" must be a frequency from 87.5 to 108.0 MHz or null"},
      {R"({"freq_b": 108.04})", "\"freq_b\" must be a frequency from 87.5 to 108.0 MHz or null"},
      {R"({"sk": true, "prog": -1})", "\"prog\" must be a slot number 0 to 63 or null"},
      {std::string(R"({"prog":0})") + '\0' + "junk", "bytes follow the JSON object (from byte 10)"},
      {std::string(R"({"prog":0)") + '\0' + "}", "not JSON"},
      {R"({"prog":0} junk)", "not JSON"},
      {R"({"pilot": true, "pilot": false})", "field \"pilot\" is given twice"},
      {R"({"carrier": "C"})", "\"carrier\" must be \"A\", \"B\" or null"},
      {R"({"pilot": 1})", "\"pilot\" must be true, false or null"},
      {R"({"prog": 64})", "\"prog\" must be a slot number 0 to 63 or null"},
      {R"({"prog": 2.5})", "\"prog\" must be a slot number 0 to 63 or null"},
      {R"({"stero": true})", "unknown field \"stero\""},
      {R"({"\u001b]0;TITLE\u0007": true})", "unknown field \"\\x1B]0;TITLE\\x07\""},
      {R"({")" + std::string(200000, 'k') + R"(": true})",
       "unknown field \"" + std::string(120, 'k') + "\"… (199880 more bytes)"},
  };
  for (const auto& c : cases) {
    const std::string file = Write("bad.json", c.content);
    // Cleared for each case, so the empty received() below speaks for this command alone.
    Simulator().clearReceived();
    const ToolResult r = Run({"state", "apply", file});
    EXPECT_EQ(r.exit_code, 3) << c.content;
    EXPECT_EQ(r.err, "kt47200m: " + file + " is not a usable status: " + c.reason + "\n");
    EXPECT_EQ(Simulator().received(), "") << c.content;
  }
  // LANG switches the message to German. Only its fixed part is compared, and the cause after the
  // colon is left open.
  const ToolResult missing =
      Run({"state", "apply", dir_.path() + "/none.json"}, {{"LANG", "de_DE.UTF-8"}});
  EXPECT_EQ(missing.exit_code, 3);
  EXPECT_NE(missing.err.find("none.json kann nicht geöffnet werden: "), std::string::npos)
      << missing.err;
  const std::string far = Write("far.json", R"({"freq_a": 98.5, "freq_b": 120.0})");
  const ToolResult german = Run({"state", "apply", far}, {{"LANG", "de_DE.UTF-8"}});
  EXPECT_EQ(german.exit_code, 3);
  EXPECT_EQ(german.err, "kt47200m: " + far + " ist kein verwendbarer Status: \"freq_b\" muss " +
                            "eine Frequenz von 87.5 bis 108.0 MHz oder null sein\n");
  // Carrier A still has its starting 87.5 MHz, although far.json and one table entry pair a valid
  // freq_a of 98.5 with a bad freq_b.
  EXPECT_EQ(Snapshot().frequencyTenths(Carrier::A), 875) << "nothing applied";
  // What only the generator knows, an empty slot, is its refusal.
  EXPECT_EQ(Run({"state", "apply", Write("empty.json", R"({"prog": 9})")}).exit_code, 18);
}

TEST_F(StateCommands, SaveReplacesTheFileWholeOrSaysWhyItCannotWrite) {
  const std::string nowhere = dir_.path() + "/no/such/dir/state.json";
  const ToolResult r = Run({"state", "save", nowhere});
  EXPECT_EQ(r.exit_code, 3);
  // Searching with rfind from position 0 can match only at the start, which makes this a prefix
  // test. The cause that follows may vary.
  EXPECT_EQ(r.err.rfind("kt47200m: cannot write " + nowhere + ": ", 0), 0U) << r.err;
  // "old" is not JSON, so the parse below succeeds only if the previous content is gone entirely.
  const std::string file = Write("keep.json", "old");
  ASSERT_EQ(Run({"state", "save", file}).exit_code, 0);
  EXPECT_EQ(nlohmann::json::parse(Read(file)).at("freq_a"), 87.5);
  // Nothing of the replacement is left beside the file.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"keep.json"});
}

// A link is followed, its target replaced with its mode kept; "-" is stdout and stdin.
TEST_F(StateCommands, SaveFollowsLinksAndADashIsStandardOutputAndInput) {
  std::filesystem::create_directory(dir_.path() + "/real");
  const std::string target = Write("real/state.json", "old");
  // 0640 is neither the 0644 nor the 0600 that new files commonly get, so a replacement that lost
  // the mode would be noticed.
  std::filesystem::permissions(target, std::filesystem::perms(0640));
  const std::string link = dir_.path() + "/link.json";
  // The link's target is relative, and it is resolved from the directory of the link, not from the
  // tool's working directory.
  std::filesystem::create_symlink("real/state.json", link);
  ASSERT_EQ(Run({"state", "save", link}).exit_code, 0);
  // Renaming a new file onto the link's own path would have turned it into a regular file.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(nlohmann::json::parse(Read(target)).at("freq_a"), 87.5);
  EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0640));

  const ToolResult saved = Run({"state", "save", "-"});
  ASSERT_EQ(saved.exit_code, 0) << saved.err;
  EXPECT_EQ(nlohmann::json::parse(saved.out), nlohmann::json::parse(Read(target)));
  const ToolResult applied = RunWithInput({"state", "apply", "-"}, "{\"freq_a\": 99.1}");
  ASSERT_EQ(applied.exit_code, 0) << applied.err;
  EXPECT_EQ(Snapshot().frequencyTenths(Carrier::A), 991);
}

TEST_F(StateCommands, WatchPrintsOneLinePerQuery) {
  const ToolResult json = Run({"watch", "--json", "--count", "3", "--interval", "0.05"});
  ASSERT_EQ(json.exit_code, 0) << json.err;
  std::istringstream lines(json.out);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    // Parsing line by line throws if an object spans several lines, so this also checks that each
    // query fills exactly one.
    EXPECT_EQ(nlohmann::json::parse(line).at("pilot"), true);
    ++count;
  }
  EXPECT_EQ(count, 3);

  const ToolResult text = Run({"watch", "--count", "1"}, {{"LANG", "de_DE.UTF-8"}});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  // In German the switch value is translated ("aus"), while field names and the decimal point stay
  // as they are.
  EXPECT_NE(text.out.find(" prog=0 freq_a=87.5 freq_b=108.0 carrier=A sk=aus"), std::string::npos)
      << text.out;
  // Zero is refused for both options with exit code 2, distinct from the 3 for unusable files, so
  // a count of 0 does not mean endless.
  EXPECT_EQ(Run({"watch", "--interval", "0"}).exit_code, 2);
  EXPECT_EQ(Run({"watch", "--count", "0"}).exit_code, 2);
}

// What the tool reports and compares of a frequency is what the line carries.
TEST(StateJson, OneDecimalIsWhatTheLineCarries) {
  // The nearest double to 98.55 lies slightly below it, so it rounds to 98.5. Multiplying by ten
  // first would give exactly 985.5 and round up to 98.6. 101.75 is exact in binary, a true tie,
  // and goes to 101.8.
  const std::pair<double, double> cases[] = {
      {98.55, 98.5}, {101.75, 101.8}, {101.74, 101.7}, {87.5, 87.5}, {108.04, 108.0}};
  for (const auto& [given, sent] : cases) {
    EXPECT_EQ(cli::OneDecimal(given), sent) << given;
  }
}

TEST_F(StateCommands, WatchEndsCleanlyOnCtrlCAndSigterm) {
  for (const int signal : {SIGINT, SIGTERM}) {
    RunningTool watch({"-d", Simulator().path(), "--json", "watch", "--interval", "0.1"},
                      {{"LANG", "C"}});
    // Two lines read first show that the tool is already repeating its query when the signal
    // arrives, not still starting up.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(nlohmann::json::parse(watch.ReadLine()).at("carrier"), "A");
    }
    watch.Signal(signal);
    // Death by the signal would give 130 for SIGINT or 143 for SIGTERM, so 0 means the tool caught
    // it and exited itself. Signaled() is set by Wait and must be read after it.
    EXPECT_EQ(watch.Wait(), 0) << "signal " << signal;
    EXPECT_FALSE(watch.Signaled());
  }
}

}  // namespace
