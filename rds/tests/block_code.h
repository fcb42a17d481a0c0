// The RDS block code, written out for the tests from its definition: a group is four 26-bit
// blocks, each a 16-bit information word followed by a 10-bit check word.
#ifndef RDS_TESTS_BLOCK_CODE_H
#define RDS_TESTS_BLOCK_CODE_H

#include <array>
#include <cstdint>

namespace rds_test {

// Offset words by block position.
inline constexpr std::uint16_t kOffsetA = 0x0FC;
inline constexpr std::uint16_t kOffsetB = 0x198;
inline constexpr std::uint16_t kOffsetC = 0x168;
inline constexpr std::uint16_t kOffsetCPrime = 0x350;
inline constexpr std::uint16_t kOffsetD = 0x1B4;

// Remainder of info * x^10 divided by g(x) = x^10 + x^8 + x^7 + x^5 + x^4 + x^3 + 1, plus the
// offset word modulo 2.
std::uint16_t CheckWord(std::uint16_t info, std::uint16_t offset);

struct Block {
  std::uint16_t info;
  std::uint16_t check;
};

// Splits the 13 bytes of a group, read as one big-endian 104-bit number, into its blocks.
std::array<Block, 4> SplitGroup(const unsigned char* group);

}  // namespace rds_test

#endif  // RDS_TESTS_BLOCK_CODE_H
