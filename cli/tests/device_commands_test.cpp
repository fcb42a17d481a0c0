// status, freq, carrier, switch and reset against the simulated generator.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "sim_fixture.h"

namespace {

using ktsim::Carrier;
using ktsim::Switch;

// Checks the commands from both sides: status must print what was put straight into the simulated
// generator, and each setting command must leave its effect in the generator itself, read there
// without going through status. Further tests restart the simulator with faults, to see how
// missing values are shown and which exit code follows when no usable status arrives. Expected
// texts are compared in English and, for some cases, in German.
class DeviceCommands : public SimFixture {};

TEST_F(DeviceCommands, StatusAsJsonHasEveryFieldWithItsValue) {
  Simulator().withGenerator([](ktsim::Generator& g) {
    // The simulator counts in tenths of a MHz, so 985 here has to appear as 98.5 in the JSON and
    // 1023 as 102.3.
    g.setFrequencyTenths(Carrier::A, 985);
    g.setFrequencyTenths(Carrier::B, 1023);
    g.setActiveCarrier(Carrier::B);
    g.setSwitch(Switch::SK, true);
    // Pilot and stereo are on from the start. Switching pilot off and leaving stereo alone gives
    // the expected object both kinds of true and false: set by the test and left at the default.
    g.setSwitch(Switch::PILOT, false);
    g.setSwitch(Switch::ST2R, true);
    return 0;
  });
  const ToolResult r = Run({"status", "--json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto json = nlohmann::json::parse(r.out);
  const auto expected = nlohmann::json::parse(R"({"prog": 0, "freq_a": 98.5, "freq_b": 102.3,
      "carrier": "B", "sk": true, "bk": false, "dk": false, "pilot": false, "stereo": true,
      "st1l": false, "st1r": false, "st2l": false, "st2r": true})");
  // Comparing parsed objects ignores key order and spacing, but a missing or an extra field still
  // fails the test.
  EXPECT_EQ(json, expected);
}

TEST_F(DeviceCommands, StatusShowsUnknownAsNullAndReadably) {
  ktsim::Faults faults;
  faults.missingKeywords = true;  // no BK, no PROG, no FB
  Restart(faults);
  const ToolResult json = Run({"--json", "status"});
  ASSERT_EQ(json.exit_code, 0) << json.err;
  const auto parsed = nlohmann::json::parse(json.out);
  EXPECT_TRUE(parsed.at("bk").is_null());
  EXPECT_TRUE(parsed.at("prog").is_null());
  EXPECT_TRUE(parsed.at("freq_b").is_null());
  EXPECT_EQ(parsed.at("freq_a"), 87.5);

  const ToolResult text = Run({"status"});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  // Values start in a fixed column, nine characters in for English: "freq_a" and three blanks. The
  // German table is wider because of its longer headings, twelve characters: "Frequenz B" and two
  // blanks.
  EXPECT_NE(text.out.find("freq_a   87.5 MHz\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("freq_b   unknown\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("pilot    on\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("bk       unknown\n"), std::string::npos) << text.out;

  const ToolResult german = Run({"status"}, {{"LANG", "de_DE.UTF-8"}});
  EXPECT_NE(german.out.find("Frequenz B  unbekannt\n"), std::string::npos) << german.out;
  EXPECT_NE(german.out.find("pilot       ein\n"), std::string::npos) << german.out;
}

}  // namespace

namespace {

// One command line with a predicate on the simulator's state that must hold after it has run; what
// labels the case in failure messages.
struct EffectCase {
  std::vector<std::string> arguments;
  std::function<bool(const ktsim::Generator&)> holds;
  const char* what;
};

TEST_F(DeviceCommands, EachCommandChangesTheGenerator) {
  // The cases run in order on one generator, and each should ask for a change from the state
  // before it, or it would pass without any effect. So carrier B comes before carrier A, which is
  // the default, pilot and stereo are switched off rather than on, and sk off follows the earlier
  // sk on.
  const EffectCase cases[] = {
      {{"freq", "A", "98.5"},
       [](const ktsim::Generator& g) { return g.frequencyTenths(Carrier::A) == 985; },
       "freq A"},
      {{"freq", "b", "101.70"},
       [](const ktsim::Generator& g) { return g.frequencyTenths(Carrier::B) == 1017; },
       "freq b, one decimal and a zero"},
      {{"carrier", "B"},
       [](const ktsim::Generator& g) { return g.activeCarrier() == Carrier::B; },
       "carrier B"},
      {{"carrier", "A"},
       [](const ktsim::Generator& g) { return g.activeCarrier() == Carrier::A; },
       "carrier A"},
      {{"switch", "sk", "on"},
       [](const ktsim::Generator& g) { return g.switchOn(Switch::SK); },
       "sk on"},
      {{"switch", "bk", "on"},
       [](const ktsim::Generator& g) { return g.switchOn(Switch::BK); },
       "bk on"},
      {{"switch", "dk", "on"},
       [](const ktsim::Generator& g) { return g.switchOn(Switch::DK); },
       "dk on"},
      {{"switch", "pilot", "off"},
       [](const ktsim::Generator& g) { return !g.switchOn(Switch::PILOT); },
       "pilot off"},
      {{"switch", "stereo", "off"},
       [](const ktsim::Generator& g) { return !g.switchOn(Switch::STEREO); },
       "stereo off"},
      {{"switch", "st1l", "on"},
       [](const ktsim::Generator& g) { return g.switchOn(Switch::ST1L); },
       "st1l on"},
      {{"switch", "st1r", "on"},
       [](const ktsim::Generator& g) { return g.switchOn(Switch::ST1R); },
       "st1r on"},
      {{"switch", "st2l", "on"},
       [](const ktsim::Generator& g) { return g.switchOn(Switch::ST2L); },
       "st2l on"},
      {{"switch", "st2r", "on"},
       [](const ktsim::Generator& g) { return g.switchOn(Switch::ST2R); },
       "st2r on"},
      {{"switch", "sk", "off"},
       [](const ktsim::Generator& g) { return !g.switchOn(Switch::SK); },
       "sk off again"},
  };
  for (const auto& c : cases) {
    const ToolResult r = Run(c.arguments);
    EXPECT_EQ(r.exit_code, 0) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.what;
    // Asks the simulator directly, so a fault in the status command cannot hide one in the setting
    // command.
    EXPECT_TRUE(Simulator().withGenerator([&c](ktsim::Generator& g) { return c.holds(g); }))
        << c.what;
  }
  // reset brings the factory settings back
  ASSERT_EQ(Run({"reset"}).exit_code, 0);
  // The cases above have changed frequencies and switches, so equality with a newly built
  // generator shows that reset undid them. The new one is given the same memory size, to compare
  // like with like.
  EXPECT_TRUE(Simulator().withGenerator([](ktsim::Generator& g) {
    ktsim::Generator factory(g.memoryBytes());
    return g == factory;
  }));
}

// Library results of a generator that does not answer or answers nonsense.
TEST_F(DeviceCommands, GeneratorFaultsGiveTheLibrarysCode) {
  ktsim::Faults silent;
  silent.silent = true;
  Restart(silent);
  const ToolResult none = Run({"status"}, {{"LANG", "de_DE.UTF-8"}});
  EXPECT_EQ(none.exit_code, 14);
  EXPECT_EQ(none.err, "kt47200m: keine Antwort vom VUV-Ovure\n");
  EXPECT_EQ(none.out, "");

  // Here the generator does answer, but reports both carriers as active. That contradiction gives
  // the same exit code 14 as silence.
  ktsim::Faults both;
  both.bothCarriersActive = true;
  Restart(both);
  EXPECT_EQ(Run({"status", "--json"}).exit_code, 14);
}

}  // namespace
