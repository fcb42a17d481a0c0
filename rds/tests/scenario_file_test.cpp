// Scenarios: phases laid over the top level, their lengths, their slots, and the faults that
// stop a scenario before anything is built.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "independent_decoder.h"
#include "rds/group.h"
#include "rds/scenario.h"

namespace {

// Decodes the whole slot, with every repeat of the pass in it, through the tests' own decoder, so
// that a mistake shared by the library's encoder and decoder would still show.
rds_test::Decoded Decode(const rds::ScenarioPhase& phase) {
  std::vector<unsigned char> bytes;
  for (const rds::Group& group : phase.groups) {
    const rds::GroupBytes packed = rds::PackGroup(group);
    bytes.insert(bytes.end(), packed.begin(), packed.end());
  }
  return rds_test::DecodeGroups(bytes.data(), static_cast<int>(phase.groups.size()));
}

// For texts that are expected to parse. A failure is recorded together with the key at fault and a
// default scenario is returned, so the test goes on; ASSERT cannot be used in a function that
// returns a value.
rds::Scenario Parse(const std::string& toml) {
  rds::ScenarioResult parsed = rds::ParseScenario(toml, "x.toml");
  EXPECT_TRUE(parsed.scenario) << parsed.error.key << parsed.error.description.key;
  return parsed.scenario ? *parsed.scenario : rds::Scenario{};
}

// The last phase sets neither ta nor rt, which shows whether it takes them from the top level or
// from the phase before it. It also has no name and, with times = 0, no end.
constexpr const char* kTraffic = R"(
pi = "D3C2"
ps = "TESTCAR"
rt = "Music"
pty = 10

[[phase]]
name = "Normal"
times = 2

[[phase]]
name = "TA on"
ta = true
rt = "Stau auf der A8"
seconds = 10

[[phase]]
pty = 2
times = 0
)";

TEST(ScenarioFile, EachPhaseIsTheTopLevelWithItsKeysLaidOver) {
  const rds::Scenario s = Parse(kTraffic);
  ASSERT_EQ(s.phases.size(), 3U);
  const rds_test::Decoded first = Decode(s.phases[0]);
  const rds_test::Decoded second = Decode(s.phases[1]);
  const rds_test::Decoded third = Decode(s.phases[2]);
  EXPECT_EQ(first.ta, (std::set<unsigned>{0}));
  EXPECT_EQ(second.ta, (std::set<unsigned>{1}));
  // TA is off again although the second phase set it: a phase changes nothing for those after it.
  EXPECT_EQ(third.ta, (std::set<unsigned>{0}));
  EXPECT_EQ(first.pty, (std::set<unsigned>{10}));
  EXPECT_EQ(second.pty, (std::set<unsigned>{10}));
  EXPECT_EQ(third.pty, (std::set<unsigned>{2}));
  // Seven characters are given, and a blank fills the eighth.
  EXPECT_EQ(first.ps, "TESTCAR ");
  EXPECT_EQ(third.ps, "TESTCAR ");
  // Only the start is compared, because the decoded text goes on with the carriage return and the
  // padding.
  EXPECT_EQ(rds_test::Radiotext(first).substr(0, 5), "Music");
  EXPECT_EQ(rds_test::Radiotext(second).substr(0, 15), "Stau auf der A8");
  EXPECT_EQ(rds_test::Radiotext(third).substr(0, 5), "Music");
  // A new radiotext toggles the A/B flag, so that receivers clear the old one.
  ASSERT_EQ(first.ab.size(), 1U);
  // One value per phase means that the flag holds still while a text is repeated, and it makes
  // reading the first element below valid.
  ASSERT_EQ(second.ab.size(), 1U);
  ASSERT_EQ(third.ab.size(), 1U);
  EXPECT_NE(*first.ab.begin(), *second.ab.begin());
  // Going back to "Music" is a change of text as well, so the flag toggles a second time.
  EXPECT_NE(*second.ab.begin(), *third.ab.begin());
  EXPECT_EQ(first.check_errors + second.check_errors + third.check_errors, 0);

  EXPECT_EQ(s.phases[0].name, "Normal");
  // A phase without a name gets one from its position, counted from 1.
  EXPECT_EQ(s.phases[2].name, "PHASE3");
  EXPECT_EQ(s.phases[0].times, 2);
  EXPECT_EQ(s.phases[2].times, 0);
  EXPECT_TRUE(s.phases[0].changes.empty());
  // The changes come as rt, then ta, although the file has ta first. Strings keep their quotes,
  // and the phase's own name and seconds are not listed.
  EXPECT_EQ(s.phases[1].changes,
            (std::vector<rds::PhaseChange>{{"rt", "\"Stau auf der A8\""}, {"ta", "true"}}));
  EXPECT_EQ(s.phases[2].changes, (std::vector<rds::PhaseChange>{{"pty", "2"}}));
}

TEST(ScenarioFile, SecondsBecomeWholePassesOfTheSlot) {
  // The lengths run from far below one pass to a whole day, which needs more passes than one slot
  // can be transmitted times.
  for (const double seconds : {0.01, 10.0, 30.5, 600.0, 86400.0}) {
    const rds::Scenario s =
        Parse("pi = 1\nrt = \"x\"\n[[phase]]\nseconds = " + std::to_string(seconds) + "\n");
    ASSERT_EQ(s.phases.size(), 1U) << seconds;
    const rds::ScenarioPhase& p = s.phases[0];
    ASSERT_GT(p.pass_groups, 0U);
    // A slot always holds whole passes; the time on air is this content sent p.times times.
    EXPECT_EQ(p.groups.size(), p.pass_groups * static_cast<std::size_t>(p.repeats));
    EXPECT_GE(p.times, 1);
    EXPECT_LE(p.times, rds::kMaxPhaseTimes);
    ASSERT_TRUE(p.asked_seconds);
    // Within half a pass of what was asked, or one pass for very short phases; the slot
    // repeats the pass inside it only when 99 transmissions cannot reach the length.
    const double pass = static_cast<double>(p.pass_groups) * rds::kGroupSeconds;
    // With repeats the length can only change in steps of a whole slot, so rounding may miss by
    // half a slot: with three passes in it, by one and a half passes.
    const double slack = std::max(pass / 2.0, 0.5 * pass * p.repeats);
    // A phase shorter than one pass still sends one, so the pass is the least length to expect.
    EXPECT_NEAR(p.Seconds(), std::max(seconds, pass), slack + 1e-9) << seconds;
    // Repeats appear exactly when the rounded number of passes is above the limit. Below it a
    // single pass is kept and the number of transmissions alone sets the length.
    EXPECT_EQ(p.repeats > 1, std::lround(seconds / pass) > rds::kMaxPhaseTimes) << seconds;
  }
}

// The phase's schedule table replaces only rt; if it replaced the whole table, the top level's
// ptyn = 3 would be lost and the count of 10A groups would change.
TEST(ScenarioFile, TablesAreMergedKeyByKey) {
  const rds::Scenario s = Parse(R"(
pi = 1
rt = "abc"
ptyn = "Rock"
[schedule]
rt = 2
ptyn = 3
[[phase]]
times = 1
[phase.schedule]
rt = 1
)");
  ASSERT_EQ(s.phases.size(), 1U);
  int rt = 0;
  int ptyn = 0;
  for (const rds::Group& g : s.phases[0].groups) {
    rt += g.Type() == 2 ? 1 : 0;
    ptyn += g.Type() == 10 ? 1 : 0;
  }
  EXPECT_EQ(rt, 1);    // "abc" and its end fit one segment, once
  EXPECT_EQ(ptyn, 6);  // two segments, three times, from the top level
  // A key inside a table is reported with its dotted path, and the inherited ptyn is no change.
  EXPECT_EQ(s.phases[0].changes, (std::vector<rds::PhaseChange>{{"schedule.rt", "1"}}));
}

// A fault of the scenario itself, or of the description a phase makes.
struct BadScenario {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  const char* toml;
  // The full path of the faulty key, with phases counted from 1; a fault at the top level has no
  // phase in front.
  const char* key;
  // Each case sets exactly one of these two, and the test picks its checks by whether this one is
  // set.
  std::optional<rds::ScenarioFault> fault;           // the scenario's own
  std::optional<rds::DescriptionFault> description;  // or the description's
};

// Where two phases are involved, the key shows which one is blamed: an endless phase with another
// after it is itself at fault, hence phase[1].times and not phase[2].
const BadScenario kBadScenarios[] = {
    {"UnknownKeyInAPhase", "pi = 1\n[[phase]]\ntimes = 1\n[[phase]]\ncolour = 1\ntimes = 1",
     "phase[2].colour", std::nullopt, rds::DescriptionFault::kUnknownKey},
    {"ValueOutOfRangeInAPhase", "pi = 1\n[[phase]]\npty = 40\ntimes = 1", "phase[1].pty",
     std::nullopt, rds::DescriptionFault::kOutOfRange},
    {"NestedPhases", "pi = 1\n[[phase]]\ntimes = 1\n[[phase.phase]]\ntimes = 1", "phase[1].phase",
     std::nullopt, rds::DescriptionFault::kUnknownKey},
    {"TopLevelFault", "pi = 1\npty = 99\n[[phase]]\ntimes = 1", "pty", std::nullopt,
     rds::DescriptionFault::kOutOfRange},
    {"NoPhases", "pi = 1", "phase", rds::ScenarioFault::kNoPhases, std::nullopt},
    {"PhaseNotATable", "pi = 1\nphase = 3", "phase", rds::ScenarioFault::kExpectedPhaseTables,
     std::nullopt},
    {"NoDuration", "pi = 1\n[[phase]]\nta = true", "phase[1]", rds::ScenarioFault::kNoDuration,
     std::nullopt},
    {"BothDurations", "pi = 1\n[[phase]]\ntimes = 1\nseconds = 2", "phase[1]",
     rds::ScenarioFault::kBothDurations, std::nullopt},
    {"TimesTooLarge", "pi = 1\n[[phase]]\ntimes = 100", "phase[1].times", std::nullopt,
     rds::DescriptionFault::kOutOfRange},
    {"TimesNotANumber", "pi = 1\n[[phase]]\ntimes = \"many\"", "phase[1].times", std::nullopt,
     rds::DescriptionFault::kExpectedInteger},
    {"EndlessBeforeTheLast", "pi = 1\n[[phase]]\ntimes = 0\n[[phase]]\ntimes = 1", "phase[1].times",
     rds::ScenarioFault::kEndlessNotLast, std::nullopt},
    {"SecondsZero", "pi = 1\n[[phase]]\nseconds = 0", "phase[1].seconds",
     rds::ScenarioFault::kExpectedSeconds, std::nullopt},
    {"SecondsTooMany", "pi = 1\n[[phase]]\nseconds = 1e6", "phase[1].seconds",
     rds::ScenarioFault::kExpectedSeconds, std::nullopt},
    {"SecondsNotANumber", "pi = 1\n[[phase]]\nseconds = \"ten\"", "phase[1].seconds",
     rds::ScenarioFault::kExpectedSeconds, std::nullopt},
    {"NameTooLong", "pi = 1\n[[phase]]\nname = \"Verkehrsfunk\"\ntimes = 1", "phase[1].name",
     rds::ScenarioFault::kBadName, std::nullopt},
    {"NameWithAControlCharacter", "pi = 1\n[[phase]]\nname = \"a\\tb\"\ntimes = 1", "phase[1].name",
     rds::ScenarioFault::kBadName, std::nullopt},
    {"NameEndingInABlank", "pi = 1\n[[phase]]\nname = \"ab \"\ntimes = 1", "phase[1].name",
     rds::ScenarioFault::kBadName, std::nullopt},
    {"NameOutsideTheSlotCharacters", "pi = 1\n[[phase]]\nname = \"\xE2\x88\x9E\"\ntimes = 1",
     "phase[1].name", rds::ScenarioFault::kBadName, std::nullopt},
};

class ScenarioFaults : public ::testing::TestWithParam<BadScenario> {};

TEST_P(ScenarioFaults, AreNamedWithTheirPhaseAndKey) {
  const BadScenario& c = GetParam();
  const rds::ScenarioResult parsed = rds::ParseScenario(c.toml, "x.toml");
  ASSERT_FALSE(parsed.scenario);
  const rds::ScenarioError& e = parsed.error;
  if (c.fault) {
    // Kind kNone is how a caller tells a fault of the scenario from one of a description. The key
    // is then in the error itself, otherwise in its description.
    EXPECT_EQ(e.description.kind, rds::DescriptionError::Kind::kNone);
    EXPECT_EQ(e.fault, *c.fault);
    EXPECT_EQ(e.key, c.key);
  } else {
    EXPECT_EQ(e.description.kind, rds::DescriptionError::Kind::kValue);
    EXPECT_EQ(e.description.fault, *c.description);
    EXPECT_EQ(e.description.key, c.key);
  }
}

// Names the tests after their cases instead of numbering them, so a failure can be found in the
// table.
INSTANTIATE_TEST_SUITE_P(ScenarioFile, ScenarioFaults, ::testing::ValuesIn(kBadScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioFile, MorePhasesThanSlotsParseButDoNotFit) {
  std::string toml = "pi = 1\n";
  // Slots end at 63, so 64 phases starting at slot 1 are one too many. Parsing does not know the
  // first slot, which is why only placing them fails.
  for (int i = 0; i < 64; ++i) {
    toml += "[[phase]]\ntimes = 1\n";
  }
  const rds::Scenario s = Parse(toml);
  EXPECT_EQ(s.phases.size(), 64U);
  EXPECT_FALSE(rds::PlaceScenario(s, 1, false));
}

TEST(ScenarioFile, AFewLinesCannotAskForGigabytes) {
  // A day of a four-group pass is ten thousand groups a slot; a few hundred such phases
  // would be hundreds of megabytes.
  std::string toml = "pi = 1\n";
  // A group lasts about 0.0876 s, so a day is some 246,000 passes of four groups. Over 99
  // transmissions that is about 2,490 passes or 10,000 groups a slot, and two million groups for
  // 200 phases.
  for (int i = 0; i < 200; ++i) {
    toml += "[[phase]]\nseconds = 86400\n";
  }
  const rds::ScenarioResult parsed = rds::ParseScenario(toml, "x.toml");
  ASSERT_FALSE(parsed.scenario);
  EXPECT_EQ(parsed.error.fault, rds::ScenarioFault::kTooManyGroups);
  // Only the start of the key is checked, so the test does not depend on which phase goes over the
  // limit.
  EXPECT_EQ(parsed.error.key.rfind("phase[", 0), 0U) << parsed.error.key;
}

TEST(ScenarioFile, SyntaxErrorsAreTheDescriptionsOwn) {
  // The second line lacks a closing bracket. The scenario passes the parser's error on with its
  // line number, counted from 1.
  const rds::ScenarioResult parsed = rds::ParseScenario("pi = 1\n[[phase]\n", "x.toml");
  ASSERT_FALSE(parsed.scenario);
  EXPECT_EQ(parsed.error.description.kind, rds::DescriptionError::Kind::kSyntax);
  EXPECT_EQ(parsed.error.description.line, 2U);
}

TEST(ScenarioPlace, PhasesGoIntoConsecutiveSlotsChainedByNext) {
  const rds::Scenario s = Parse(
      "pi = 1\n[[phase]]\ntimes = 2\n[[phase]]\ntimes = 1\n"
      "[[phase]]\ntimes = 3\n");
  const auto once = rds::PlaceScenario(s, 5, false);
  ASSERT_TRUE(once);
  ASSERT_EQ(once->size(), 3U);
  // The phases differ only in times, so the pass length of the first holds for all three.
  const double pass = static_cast<double>(s.phases[0].groups.size()) * rds::kGroupSeconds;
  const int slots[] = {5, 6, 7};
  // Each phase points to the slot after its own, and 0 ends the chain.
  const int nexts[] = {6, 7, 0};
  // Each start is the sum of the lengths before it: 2 passes, then 2 + 1 = 3. The last phase adds
  // 3 more, so the end is at 6.
  const double starts[] = {0.0, 2 * pass, 3 * pass};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ((*once)[i].slot, slots[i]);
    EXPECT_EQ((*once)[i].next, nexts[i]);
    EXPECT_NEAR((*once)[i].start, starts[i], 1e-9);
  }
  EXPECT_NEAR(once->back().end, 6 * pass, 1e-9);
  // When looping, the last phase points back to the first slot used, here 5, and not to slot 1.
  EXPECT_EQ(rds::PlaceScenario(s, 5, true)->back().next, 5);
  // Three phases from slot 61 take 61, 62 and 63, the last that exists; from 62 they would need
  // 64. Slot 0 is refused as a start, since as a next it means that nothing follows.
  EXPECT_TRUE(rds::PlaceScenario(s, 61, false));
  EXPECT_FALSE(rds::PlaceScenario(s, 62, false));
  EXPECT_FALSE(rds::PlaceScenario(s, 0, false));
  // An endless last phase hands over to nothing, looping or not.
  const rds::Scenario endless = Parse("pi = 1\n[[phase]]\ntimes = 1\n[[phase]]\ntimes = 0\n");
  EXPECT_EQ(rds::PlaceScenario(endless, 1, true)->back().next, 0);
}

}  // namespace
