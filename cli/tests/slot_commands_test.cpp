// list, free, count, select and delete against the simulated generator.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "sim_fixture.h"

namespace {

class SlotCommands : public SimFixture {
 protected:
  // Puts a program straight into the simulator without going through the tool, so a test of one
  // command does not depend on upload. The fill byte is arbitrary here, as these tests look at
  // sizes and not at contents.
  void Store(int slot, const std::string& name, int times, int next, int bytes) {
    ktsim::Slot program;
    program.name = name;
    program.times = times;
    program.next = next;
    program.data.assign(static_cast<std::size_t>(bytes), 0x5A);
    ASSERT_EQ(
        Simulator().withGenerator([&](ktsim::Generator& g) { return g.store(slot, program); }),
        ktsim::StoreResult::Stored);
  }
  // The number of the selected slot, or 0 after "select off".
  int Program() {
    return Simulator().withGenerator([](ktsim::Generator& g) { return g.program(); });
  }
  bool Has(int slot) {
    return Simulator().withGenerator([slot](ktsim::Generator& g) { return g.hasSlot(slot); });
  }
};

TEST_F(SlotCommands, ListShowsEveryEntryWithItsTransmissionTime) {
  // Times are bits / 1187.5, the RDS bit rate: 3 × 1040 / 1187.5 = 2.627 s, and 99 × 104 / 1187.5
  // = 8.67 s. The underscore in the stored name is listed as a space.
  Store(5, "AB_CD", 3, 7, 130);      // 3 × 1040 bits
  Store(7, "Loop", 0, 0, 26);        // endless: one pass
  Store(63, "\xC4rger", 99, 0, 13);  // a Windows-1252 name
  const ToolResult r = Run({"list", "--json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto expected = nlohmann::json::parse(R"([
    {"slot": 5, "name": "AB CD", "groups": 10, "bytes": 130, "times": 3, "next": 7,
     "seconds": 2.627, "endless": false},
    {"slot": 7, "name": "Loop", "groups": 2, "bytes": 26, "times": 0, "next": 0,
     "seconds": 0.175, "endless": true},
    {"slot": 63, "name": "Ärger", "groups": 1, "bytes": 13, "times": 99, "next": 0,
     "seconds": 8.67, "endless": false}])");
  EXPECT_EQ(nlohmann::json::parse(r.out), expected) << r.out;

  // The text form marks what the JSON form gives as fields: "endless" for 0 times, "-" for no next
  // slot, and brackets around the time of a single pass of an endless program.
  const ToolResult text = Run({"list"});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  EXPECT_EQ(text.out,
            "slot  name      groups   bytes    times  next      seconds\n"
            "   5  AB CD         10     130        3     7        2.627\n"
            "   7  Loop           2      26  endless     -      [0.175]\n"
            "  63  Ärger          1      13       99     -        8.670\n");
}

TEST_F(SlotCommands, ListOfAnEmptyGeneratorAndAHugeSlotDoNotWrap) {
  const ToolResult empty = Run({"list", "--json"});
  ASSERT_EQ(empty.exit_code, 0) << empty.err;
  EXPECT_EQ(empty.out, "[]\n");

  // The slot below needs far more than the default memory, so a larger simulator replaces the one
  // from the fixture.
  Restart({}, 16777216);
  Store(1, "Big", 99, 0, 16777216 - 13);  // 99 passes: more bits than 32 bits hold
  const ToolResult big = Run({"list", "--json"});
  ASSERT_EQ(big.exit_code, 0) << big.err;
  // 16777203 × 8 × 99 is 13287544776 bits, about three times what 32 bits hold. Doubles keep the
  // expected value itself from wrapping.
  const double expected = (16777216.0 - 13) * 8 * 99 / 1187.5;
  EXPECT_NEAR(nlohmann::json::parse(big.out).at(0).at("seconds").get<double>(), expected, 0.001);
}

TEST_F(SlotCommands, FreeAndCountReadTheDirectory) {
  Store(2, "A", 1, 0, 130);
  Store(9, "B", 1, 0, 13);
  // The two slots take 130 + 13 = 143 bytes of the default 32768.
  EXPECT_EQ(Run({"free"}).out, std::to_string(32768 - 143) + "\n");
  EXPECT_EQ(Run({"count"}).out, "2\n");
  // --json is tried before the command here and after it below; both places must work.
  EXPECT_EQ(nlohmann::json::parse(Run({"--json", "free"}).out),
            nlohmann::json({{"free", 32768 - 143}}));
  EXPECT_EQ(nlohmann::json::parse(Run({"count", "--json"}).out), nlohmann::json({{"count", 2}}));
}

TEST_F(SlotCommands, SelectAndSwitchOff) {
  Store(4, "X", 0, 0, 13);
  ToolResult r = Run({"select", "4"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Program(), 4);
  r = Run({"select", "off"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Program(), 0);
}

struct FailureCase {
  std::vector<std::string> arguments;
  int exit_code;
  const char* english;
  const char* german;
};

TEST_F(SlotCommands, SlotErrorsGiveTheLibrarysCodeAndText) {
  Store(4, "X", 0, 0, 13);
  const FailureCase cases[] = {
      {{"select", "5"}, 18, "The program slot is not occupied.", "Programmplatz ist nicht belegt."},
      {{"delete", "5"}, 18, "The program slot is not occupied.", "Programmplatz ist nicht belegt."},
  };
  for (const auto& c : cases) {
    // Runs each case in both languages: the text changes with the locale, the exit code does not.
    for (const bool german : {false, true}) {
      const ToolResult r = Run(c.arguments, {{"LANG", german ? "de_DE.UTF-8" : "en_US.UTF-8"}});
      EXPECT_EQ(r.exit_code, c.exit_code) << c.arguments[0] << " " << c.arguments[1];
      EXPECT_EQ(r.err, std::string("kt47200m: ") + (german ? c.german : c.english) + "\n");
    }
  }
  // The failed commands on slot 5 must leave the occupied slot alone.
  EXPECT_TRUE(Has(4));
  EXPECT_EQ(Run({"select", "four"}).exit_code, 2);
  EXPECT_EQ(Run({"delete", "x"}).exit_code, 2);
}

TEST_F(SlotCommands, DeleteRemovesTheSlotOrReportsItStillThere) {
  Store(4, "X", 0, 0, 13);
  Store(6, "Y", 0, 0, 13);
  ASSERT_EQ(Run({"delete", "4"}).exit_code, 0);
  EXPECT_FALSE(Has(4));
  EXPECT_TRUE(Has(6));

  ktsim::Faults keep;
  keep.keepAfterDelete = true;
  // The fault is set on the running simulator, since Restart would lose slot 6. The simulator now
  // keeps the slot on delete, and the tool has to notice this and report code 16 instead of
  // success.
  Simulator().setFaults(keep);
  const ToolResult r = Run({"delete", "6"});
  EXPECT_EQ(r.exit_code, 16);
  EXPECT_EQ(r.err, "kt47200m: The program slot is still occupied.\n");
}

TEST_F(SlotCommands, ACutListingIsNoAnswer) {
  Store(4, "X", 0, 0, 13);
  Store(6, "Y", 0, 0, 13);
  ktsim::Faults cut;
  cut.listCutAfter = 1;
  Simulator().setFaults(cut);
  const ToolResult r = Run({"list"});
  // With a listing cut short the tool must fail and print nothing, so that a partial table is
  // never taken for the whole directory.
  EXPECT_EQ(r.exit_code, 14);
  EXPECT_EQ(r.out, "");
}

}  // namespace
