// --check: set commands read the status back and fail with exit code 5 when the generator
// does not show what was set.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "sim_fixture.h"
#include "temp_dir.h"

namespace {

// Runs set commands against a simulated generator that is told to ignore settings, to leave
// keywords out of its status or to stay silent, and compares exit code and message with what
// --check promises. The fixture puts a program in slot 4 and writes a state file, which the select
// and state apply cases rely on. Faults are switched on the running simulator, so one test can put
// the same command to a disobedient and then to an obedient generator.
class CheckOption : public SimFixture {
 protected:
  void SetUp() override {
    ktsim::Slot program;
    program.name = "X";
    program.data.assign(13, 0x5A);
    ASSERT_EQ(Simulator().withGenerator([&](ktsim::Generator& g) { return g.store(4, program); }),
              ktsim::StoreResult::Stored);
    // The null for sk asks for nothing: the state apply case expects a message that lists freq_b
    // and pilot but not sk.
    std::ofstream(state_) << R"({"freq_b": 100.0, "pilot": false, "sk": null})";
  }
  // The same generator, with the faults given.
  void SetFaults(const ktsim::Faults& faults) { Simulator().setFaults(faults); }

  ktsim::testing::TempDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  const std::string state_ = dir_.path() + "/state.json";
};

struct CheckCase {
  std::vector<std::string> arguments;
  std::string ignored;  // what the generator that ignores settings is said to show
};

TEST_F(CheckOption, SetCommandsFailWhenTheGeneratorDoesNotShowTheValue) {
  const CheckCase cases[] = {
      {{"freq", "A", "98.5"}, "freq_a is 87.5 instead of 98.5"},
      {{"freq", "B", "101.7"}, "freq_b is 108.0 instead of 101.7"},
      {{"carrier", "B"}, "carrier is A instead of B"},
      {{"switch", "sk", "on"}, "sk is off instead of on"},
      {{"switch", "pilot", "off"}, "pilot is on instead of off"},
      {{"select", "4"}, "prog is 0 instead of 4"},
      {{"state", "apply", state_}, "freq_b is 108.0 instead of 100.0, pilot is on instead of off"},
  };
  // With settings ignored the generator keeps its factory values, and these are what the ignored
  // texts quote, such as 87.5 for freq_a.
  ktsim::Faults ignoring;
  ignoring.ignoreSettings = true;
  for (const auto& c : cases) {
    std::vector<std::string> checked = c.arguments;
    checked.emplace_back("--check");
    SetFaults(ignoring);
    // The plain run comes first and changes nothing, since the generator ignores it. It shows that
    // exit code 5 below comes from --check and not from the command itself.
    const ToolResult unseen = Run(c.arguments);
    EXPECT_EQ(unseen.exit_code, 0) << "without --check nothing is read back: " << unseen.err;
    const ToolResult r = Run(checked);
    EXPECT_EQ(r.exit_code, 5) << c.arguments[0];
    EXPECT_EQ(r.err, "kt47200m: the generator does not show the value: " + c.ignored + "\n");
    EXPECT_EQ(r.out, "");

    SetFaults({});
    const ToolResult shown = Run(checked);
    EXPECT_EQ(shown.exit_code, 0) << c.arguments[0] << ": " << shown.err;
    EXPECT_EQ(shown.err, "");
    // The obedient run has changed the generator. Without this reset the 101.7 set by the second
    // case would still be there in the last one, which expects freq_b to be 108.0. SetUp then
    // stores the slot 4 program and writes the state file afresh.
    ASSERT_EQ(Run({"reset"}).exit_code, 0);
    SetUp();
  }
}

TEST_F(CheckOption, AnUnknownValueIsNotShownEither) {
  ktsim::Faults missing;
  missing.missingKeywords = true;  // no BK, no PROG
  SetFaults(missing);
  const ToolResult r = Run({"switch", "bk", "on", "--check"}, {{"LANG", "de_DE.UTF-8"}});
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_EQ(r.err, "kt47200m: der Generator zeigt den Wert nicht: bk ist unbekannt statt ein\n");
  // The same failure under --json: prog is missing from the status, and the message becomes the
  // text of an error object that repeats exit code 5.
  const ToolResult json = Run({"--json", "select", "4", "--check"});
  EXPECT_EQ(json.exit_code, 5);
  EXPECT_EQ(json.err,
            R"({"error":{"exit":5,"code":null,"message":"the generator does not show the value: )"
            R"(prog is unknown instead of 4"}})"
            "\n");
  // A status that cannot be read is the library's failure.
  ktsim::Faults silent;
  silent.silent = true;
  SetFaults(silent);
  EXPECT_EQ(Run({"freq", "A", "90", "--check"}).exit_code, 14);
}

TEST_F(CheckOption, IsDocumentedWithTheExitCodes) {
  const ToolResult help = RunTool({"--help"});
  EXPECT_NE(help.out.find("  5   --check: the generator does not show the value"),
            std::string::npos)
      << help.out;
  EXPECT_NE(help.out.find("128 + signal"), std::string::npos) << help.out;
  for (const char* command : {"freq", "carrier", "switch", "select"}) {
    const ToolResult r = RunTool({"help", command});
    EXPECT_NE(r.out.find("--check"), std::string::npos) << command;
  }
  EXPECT_NE(RunTool({"help", "state", "apply"}).out.find("--check"), std::string::npos);
}

}  // namespace
