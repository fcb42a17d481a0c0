/*
 * Drives Generator directly as an in-memory object: a test builds one, changes it through its
 * setters, store() or erase(), and reads the state back. Results of store() are compared by enum
 * value, so a refusal has to give the right reason as well. Checks of the whole state compare two
 * generators with ==. The program() helper supplies the slots.
 */
#include "kt47200m_sim/generator.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace ktsim {
namespace {

// With the defaults and at least one byte the slot is valid for store(), so a test can spoil a
// single argument. The memory tests count `bytes`; no test here looks at the fill value.
Slot program(int bytes, std::string name = "PROG", int times = 1, int next = 0) {
  return Slot{std::move(name), times, next, std::vector<std::uint8_t>(bytes, 0xA5)};
}

TEST(GeneratorTest, StartsWithFactorySettings) {
  const Generator gen(1000);
  EXPECT_EQ(gen.frequencyTenths(Carrier::A), 875);
  EXPECT_EQ(gen.frequencyTenths(Carrier::B), 1080);
  EXPECT_DOUBLE_EQ(gen.frequencyMHz(Carrier::B), 108.0);
  EXPECT_EQ(gen.activeCarrier(), Carrier::A);
  for (const Switch which : kAllSwitches) {
    const bool factoryOn = which == Switch::PILOT || which == Switch::STEREO;
    EXPECT_EQ(gen.switchOn(which), factoryOn) << switchName(which);
  }
  EXPECT_EQ(gen.program(), 0);
  EXPECT_TRUE(gen.storedSlots().empty());
  EXPECT_EQ(gen.memoryBytes(), 1000);
  EXPECT_EQ(gen.freeBytes(), 1000);
}

TEST(GeneratorTest, RejectsNegativeMemory) {
  EXPECT_THROW(Generator(-1), std::invalid_argument);
}

TEST(GeneratorTest, FrequencyKeepsToRange) {
  struct Case {
    int tenths;
    bool accepted;
  };
  // 874 and 1081 lie just outside the limits. Carrier B starts at 1080 on a fresh generator, so a
  // refused value has to leave exactly that.
  for (const Case c : {Case{874, false}, Case{875, true}, Case{985, true}, Case{1080, true},
                       Case{1081, false}, Case{0, false}, Case{-875, false}}) {
    Generator gen;
    EXPECT_EQ(gen.setFrequencyTenths(Carrier::B, c.tenths), c.accepted) << c.tenths;
    EXPECT_EQ(gen.frequencyTenths(Carrier::B), c.accepted ? c.tenths : 1080) << c.tenths;
    EXPECT_EQ(gen.frequencyTenths(Carrier::A), 875);
  }
}

TEST(GeneratorTest, FrequencyInMegahertzRoundsToTenths) {
  Generator gen;
  // 98.54 MHz is 985.4 tenths and becomes 985. 108.01 MHz would round to the permitted 1080 but is
  // refused, so the range applies to the unrounded value. NaN needs its own case because it
  // compares false with both limits.
  EXPECT_TRUE(gen.setFrequencyMHz(Carrier::A, 98.54));
  EXPECT_EQ(gen.frequencyTenths(Carrier::A), 985);
  EXPECT_FALSE(gen.setFrequencyMHz(Carrier::A, 108.01));
  EXPECT_FALSE(gen.setFrequencyMHz(Carrier::A, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(gen.frequencyTenths(Carrier::A), 985);
}

TEST(GeneratorTest, StoringUsesMemoryAndErasingFreesIt) {
  Generator gen(300);
  ASSERT_EQ(gen.store(5, program(130)), StoreResult::Stored);
  ASSERT_EQ(gen.store(2, program(26)), StoreResult::Stored);
  // 130 + 26 = 156 of 300 bytes leaves 144, which makes the 145 bytes for slot 7 one too many.
  // After slot 5 is erased, 300 - 26 = 274 are free.
  EXPECT_EQ(gen.usedBytes(), 156);
  EXPECT_EQ(gen.freeBytes(), 144);
  EXPECT_EQ(gen.storedSlots(), (std::vector<int>{2, 5}));
  EXPECT_EQ(gen.store(7, program(145)), StoreResult::NoMemory);
  EXPECT_FALSE(gen.hasSlot(7));
  EXPECT_TRUE(gen.erase(5));
  EXPECT_FALSE(gen.erase(5));
  EXPECT_EQ(gen.freeBytes(), 274);
}

TEST(GeneratorTest, ReplacingASlotCountsItsOldBytesAsFree) {
  Generator gen(100);
  ASSERT_EQ(gen.store(1, program(60, "OLD")), StoreResult::Stored);
  // Slot 1 holds 60 bytes, so only 40 are left for another slot. Slot 1 itself may take all 100,
  // because its old 60 are given up in the exchange; 101 exceeds the whole memory.
  EXPECT_EQ(gen.store(2, program(80)), StoreResult::NoMemory);
  EXPECT_EQ(gen.store(1, program(101, "BIG")), StoreResult::NoMemory);
  EXPECT_EQ(gen.slot(1)->name, "OLD");  // a refused replacement keeps the old program
  ASSERT_EQ(gen.store(1, program(100, "NEW")), StoreResult::Stored);
  EXPECT_EQ(gen.slot(1)->name, "NEW");
  EXPECT_EQ(gen.freeBytes(), 0);
}

TEST(GeneratorTest, StoreRefusesInvalidPrograms) {
  struct Case {
    int slot;
    Slot slotProgram;
    StoreResult expected;
  };
  // Each case breaks one rule and keeps the others, so the expected reason does not depend on the
  // order of the checks. NINECHARS is one character over the limit of eight.
  const std::vector<Case> cases = {
      {0, program(13), StoreResult::BadSlot},
      {64, program(13), StoreResult::BadSlot},
      {1, program(13, "P", -1), StoreResult::BadTimes},
      {1, program(13, "P", 100), StoreResult::BadTimes},
      {1, program(13, "P", 1, -1), StoreResult::BadNext},
      {1, program(13, "P", 1, 64), StoreResult::BadNext},
      {1, program(13, "NINECHARS"), StoreResult::BadName},
      {1, program(13, "MY PROG"), StoreResult::BadName},
      {1, program(13, "TAB\tX"), StoreResult::BadName},
      {1, program(0), StoreResult::NoData},
  };
  for (const Case& c : cases) {
    Generator gen;
    const Generator before = gen;
    EXPECT_EQ(gen.store(c.slot, c.slotProgram), c.expected) << c.slotProgram.name;
    EXPECT_EQ(gen, before);
  }
}

TEST(GeneratorTest, StoreAcceptsEdgeValues) {
  Generator gen;
  // A slot may name itself as the next one, and an empty name is valid although empty data is not.
  EXPECT_EQ(gen.store(63, program(1, "", 99, 63)), StoreResult::Stored);
  EXPECT_EQ(gen.store(1, program(13, "########", 0, 0)), StoreResult::Stored);
  const std::optional<Slot> stored = gen.slot(63);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->name, "");
  EXPECT_EQ(stored->times, 99);
  EXPECT_EQ(stored->next, 63);
  EXPECT_EQ(stored->bytes(), 1);
}

TEST(GeneratorTest, SelectsOnlyStoredSlotsOrNone) {
  Generator gen;
  ASSERT_EQ(gen.store(4, program(13)), StoreResult::Stored);
  // Slot 5 is within range but empty. 0 is accepted below without being a slot, since it means
  // that no program is selected.
  EXPECT_FALSE(gen.selectProgram(5));
  EXPECT_FALSE(gen.selectProgram(64));
  EXPECT_FALSE(gen.selectProgram(-1));
  EXPECT_EQ(gen.program(), 0);
  EXPECT_TRUE(gen.selectProgram(4));
  EXPECT_EQ(gen.program(), 4);
  EXPECT_TRUE(gen.selectProgram(0));
  EXPECT_EQ(gen.program(), 0);
}

TEST(GeneratorTest, ErasingTheTransmittedSlotSwitchesProgramsOff) {
  Generator gen;
  ASSERT_EQ(gen.store(4, program(13)), StoreResult::Stored);
  ASSERT_TRUE(gen.selectProgram(4));
  EXPECT_TRUE(gen.erase(4));
  EXPECT_EQ(gen.program(), 0);
}

TEST(GeneratorTest, ResetRestoresFactorySettingsAndKeepsMemorySize) {
  Generator gen(500);
  ASSERT_EQ(gen.store(9, program(13)), StoreResult::Stored);
  ASSERT_TRUE(gen.selectProgram(9));
  ASSERT_TRUE(gen.setFrequencyTenths(Carrier::A, 1000));
  gen.setActiveCarrier(Carrier::B);
  gen.setSwitch(Switch::SK, true);
  gen.setSwitch(Switch::PILOT, false);
  gen.reset();
  // Comparing with a new generator of the same size covers slots, selection, switches and
  // frequencies at once.
  EXPECT_EQ(gen, Generator(500));
}

}  // namespace
}  // namespace ktsim
