/*
 * Tests the one-byte codes for frequencies, the packing of a frequency list into two-byte blocks
 * and the collector that rebuilds the list. The last test feeds the packer's blocks to the
 * collector, so the two are also checked against each other.
 */
#include "rds/alternative_frequency.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// The code is the tenths minus 875: 876 gives 1 and 1079 gives 204, while 875 and 1080 fall just
// outside.
TEST(AlternativeFrequency, CodesCoverTheBandInTenthsOfAMegahertz) {
  EXPECT_EQ(rds::AfCodeFromTenths(876), 1);
  EXPECT_EQ(rds::AfCodeFromTenths(880), 5);
  EXPECT_EQ(rds::AfCodeFromTenths(1013), 138);
  EXPECT_EQ(rds::AfCodeFromTenths(1079), 204);
  EXPECT_FALSE(rds::AfCodeFromTenths(875).has_value());
  EXPECT_FALSE(rds::AfCodeFromTenths(1080).has_value());
  EXPECT_EQ(rds::AfTenthsFromCode(1), 876);
  EXPECT_EQ(rds::AfTenthsFromCode(204), 1079);
  for (const std::uint8_t code : {0, 205, 224, 250, 255}) {
    EXPECT_FALSE(rds::AfTenthsFromCode(code).has_value()) << int{code};
  }
  EXPECT_EQ(rds::AfText(980), "98.0");
  EXPECT_EQ(rds::AfText(1079), "107.9");
}

using Blocks = std::vector<std::array<std::uint8_t, 2>>;

// The first byte is 224 plus the count. It takes a slot itself, so an even number of frequencies
// leaves one over, filled with 205.
TEST(AlternativeFrequency, MethodABlocksStartWithTheCountAndFillTheLastPair) {
  EXPECT_EQ(rds::AfMethodABlocks({}), (Blocks{{224, 205}}));
  EXPECT_EQ(rds::AfMethodABlocks({5}), (Blocks{{225, 5}}));
  EXPECT_EQ(rds::AfMethodABlocks({5, 38}), (Blocks{{226, 5}, {38, 205}}));
  // The list of the demo programs: seven frequencies in four blocks.
  EXPECT_EQ(rds::AfMethodABlocks({5, 38, 72, 105, 138, 172, 204}),
            (Blocks{{231, 5}, {38, 72}, {105, 138}, {172, 204}}));
}

TEST(AlternativeFrequency, CollectorGathersTheListFromItsBlocksInAnyRotation) {
  const std::vector<std::uint8_t> codes{5, 38, 72, 105, 138};
  const Blocks blocks = rds::AfMethodABlocks(codes);
  rds::AfListCollector collector;
  // Blocks before the count code mean nothing yet.
  collector.Add(blocks[1][0], blocks[1][1]);
  EXPECT_FALSE(collector.Started());
  // The second round repeats the count and every code; the collected list must not grow from it.
  for (int round = 0; round < 2; ++round) {
    for (const auto& block : blocks) {
      collector.Add(block[0], block[1]);
    }
  }
  EXPECT_TRUE(collector.Complete());
  EXPECT_EQ(collector.Expected(), 5);
  EXPECT_EQ(collector.Codes(), codes);
}

}  // namespace
