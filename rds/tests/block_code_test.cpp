// The block code against the independent check-word code of the tests, and the detection of
// every single-bit error.
#include "rds/block_code.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "block_code.h"
#include "rds/group.h"

namespace {

// The independent code takes the offset as a number and the tested one as an enumerator, so the
// table below pairs them up.
TEST(BlockCode, CheckWordsAgreeWithTheDefinitionForSampleWords) {
  // Every single bit (the rows of the generator matrix) and a few mixed words.
  std::array<std::uint16_t, 22> words{0x0000, 0xFFFF, 0x1234, 0xA5A5, 0x0548, 0xE705};
  for (std::size_t bit = 0; bit < 16; ++bit) {
    // Slots 0 to 5 hold the mixed words and slots 6 to 21 the single bits: bit 3 goes to slot 9 as
    // 0x0008.
    words[6 + bit] = static_cast<std::uint16_t>(1U << bit);
  }
  const std::array<std::pair<rds::Offset, std::uint16_t>, 5> offsets{{
      {rds::Offset::kA, rds_test::kOffsetA},
      {rds::Offset::kB, rds_test::kOffsetB},
      {rds::Offset::kC, rds_test::kOffsetC},
      {rds::Offset::kCPrime, rds_test::kOffsetCPrime},
      {rds::Offset::kD, rds_test::kOffsetD},
  }};
  for (const std::uint16_t word : words) {
    for (const auto& [offset, value] : offsets) {
      EXPECT_EQ(rds::CheckWord(word, offset), rds_test::CheckWord(word, value))
          << std::hex << word << " offset " << value;
    }
  }
}

TEST(BlockCode, EveryWordAgreesWithTheDefinition) {
  // The counter is wider than 16 bits because a 16-bit one would wrap after 0xFFFF and the loop
  // would never end.
  for (unsigned word = 0; word <= 0xFFFF; ++word) {
    const auto info = static_cast<std::uint16_t>(word);
    // Offset 0 leaves the bare remainder. An offset is only XORed onto it, so one comparison per
    // word is enough here. ASSERT stops at the first mismatch instead of reporting thousands.
    ASSERT_EQ(rds::CheckBits(info), rds_test::CheckWord(info, 0)) << std::hex << word;
  }
}

TEST(BlockCode, SyndromeOfAnErrorFreeBlockIsItsOffsetWord) {
  for (const rds::Offset offset :
       {rds::Offset::kA, rds::Offset::kB, rds::Offset::kC, rds::Offset::kCPrime, rds::Offset::kD}) {
    const std::uint16_t check = rds::CheckWord(0x4A5C, offset);
    // The cast relies on each enumerator having its offset word as its value.
    EXPECT_EQ(rds::Syndrome(0x4A5C, check), static_cast<std::uint16_t>(offset));
    EXPECT_TRUE(rds::BlockIsValid(0x4A5C, check, offset));
  }
  // The offsets tell the positions apart.
  EXPECT_FALSE(
      rds::BlockIsValid(0x4A5C, rds::CheckWord(0x4A5C, rds::Offset::kC), rds::Offset::kCPrime));
  EXPECT_FALSE(rds::BlockIsValid(0x4A5C, rds::CheckWord(0x4A5C, rds::Offset::kA), rds::Offset::kD));
}

// Where each block lies in the 104 bits: first and last bit position (counted from the first bit
// on air), and the byte and bit (7 = most significant) where it starts.
struct BlockSpan {
  int first;
  int last;
  int start_byte;
  int start_bit;
};

// Each block starts 26 bits after the one before. For the second, 26 / 8 is byte 3 with 2 left
// over, so it starts at bit 7 - 2 = 5 of that byte.
constexpr std::array<BlockSpan, 4> kSpans{{
    {0, 25, 0, 7},
    {26, 51, 3, 5},
    {52, 77, 6, 3},
    {78, 103, 9, 1},
}};

// Position 0 is the most significant bit of byte 0; position 26 is mask 0x20 in byte 3.
void FlipBit(rds::GroupBytes& bytes, int position) {
  bytes[static_cast<std::size_t>(position / 8)] ^=
      static_cast<std::uint8_t>(0x80U >> (position % 8));
}

class SingleBitErrors : public ::testing::TestWithParam<rds::Group> {};

TEST_P(SingleBitErrors, AreFoundInTheBlockThatHoldsTheBit) {
  const rds::GroupBytes clean = rds::PackGroup(GetParam());
  // Without an error-free start, a failure found below could not be put down to the flipped bit.
  ASSERT_TRUE(rds::UnpackGroup(clean.data()).Ok());
  for (std::size_t block = 0; block < kSpans.size(); ++block) {
    const BlockSpan& span = kSpans[block];
    // Checks the table against itself: the last block starts at 9 * 8 + (7 - 1) = 78.
    EXPECT_EQ(span.first, span.start_byte * 8 + (7 - span.start_bit));
    for (int position = span.first; position <= span.last; ++position) {
      // A fresh copy for every position keeps it to one wrong bit at a time.
      rds::GroupBytes bytes = clean;
      FlipBit(bytes, position);
      const rds::ReceivedGroup received = rds::UnpackGroup(bytes.data());
      // Bit n of failed_blocks stands for block n counted from 0, and equality also demands that
      // no other block is blamed. The hard case is position 30, the version flag in the second
      // block: it selects the offset expected in the third, yet only the second may fail.
      EXPECT_EQ(received.failed_blocks, 1U << block) << "bit " << position;
    }
  }
}

// The version flag is bit 11 of the second word: clear in 0x0548 and set in 0x0C08. The all-zero
// and all-one groups therefore cover one version each as well.
INSTANTIATE_TEST_SUITE_P(VersionsAAndB, SingleBitErrors,
                         ::testing::Values(rds::Group{{0x1234, 0x0548, 0xE705, 0x444C}},  // 0A
                                           rds::Group{{0xD3C2, 0x0C08, 0xD3C2,
                                                       0x5445}},  // 0B: C' in block 3
                                           rds::Group{{0x0000, 0x0000, 0x0000, 0x0000}},
                                           rds::Group{{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}}));

TEST(GroupPacking, MatchesTheIndependentSplit) {
  const rds::Group group{{0x1234, 0x2540, 0x5468, 0x6520}};
  const rds::GroupBytes bytes = rds::PackGroup(group);
  const std::array<rds_test::Block, 4> blocks = rds_test::SplitGroup(bytes.data());
  const std::array<std::uint16_t, 4> offsets{rds_test::kOffsetA, rds_test::kOffsetB,
                                             rds_test::kOffsetC, rds_test::kOffsetD};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(blocks[i].info, group.blocks[i]);
    EXPECT_EQ(blocks[i].check, rds_test::CheckWord(group.blocks[i], offsets[i]));
  }
  // Demo 1, group 2, as listed byte by byte.
  const rds::GroupBytes listed{0x12, 0x34, 0x1A, 0x89, 0x50, 0x1A, 0xC5,
                               0x46, 0x88, 0x1D, 0x94, 0x81, 0x97};
  // Fixed bytes also catch a mistake in bit order that packing and splitting might share.
  EXPECT_EQ(bytes, listed);
}

TEST(GroupPacking, VersionBTakesCPrimeInBlock3) {
  const rds::Group group{{0xD3C2, 0x2C00, 0xD3C2, 0x4142}};
  const std::array<rds_test::Block, 4> blocks = rds_test::SplitGroup(rds::PackGroup(group).data());
  // Bit 11 of 0x2C00 is set, so the third block must carry the offset C' although its information
  // word equals the first.
  EXPECT_EQ(blocks[2].check, rds_test::CheckWord(0xD3C2, rds_test::kOffsetCPrime));
}

TEST(GroupPacking, UnpackGivesBackEveryWord) {
  const rds::Group group{{0xFEDC, 0xBA98, 0x7654, 0x3210}};
  const rds::ReceivedGroup received = rds::UnpackGroup(rds::PackGroup(group).data());
  EXPECT_EQ(received.group, group);
  EXPECT_TRUE(received.Ok());
}

TEST(GroupPacking, VersionFlagAndBlock3OffsetMustAgree) {
  // A version A group whose block 3 carries C': block 3 fails, blocks 1, 2 and 4 pass.
  const rds::Group group{{0x1234, 0x2000, 0xABCD, 0x0000}};
  rds::GroupBytes bytes = rds::PackGroup(group);
  const std::uint16_t wrong = rds::CheckWord(0xABCD, rds::Offset::kCPrime);
  const std::uint16_t right = rds::CheckWord(0xABCD, rds::Offset::kC);
  // Block 3's check word occupies bits 68 to 77.
  for (int i = 0; i < 10; ++i) {
    // Both check words belong to the same information word, so they differ just where the offsets
    // do: 0x168 ^ 0x350 = 0x238. That flips positions 68, 72, 73 and 74 and turns one valid check
    // word into the other.
    if ((((wrong ^ right) >> (9 - i)) & 1U) != 0) {
      FlipBit(bytes, 68 + i);
    }
  }
  // 4 is bit 2, the third block alone.
  EXPECT_EQ(rds::UnpackGroup(bytes.data()).failed_blocks, 4U);
}

}  // namespace
