// The RDS block code: every 16-bit information word travels with a 10-bit check word that also
// marks the block's position in its group (IEC 62106 / EN 50067, clause 2.3 and annex A).
#ifndef RDS_BLOCK_CODE_H
#define RDS_BLOCK_CODE_H

#include <cstdint>

namespace rds {

// g(x) = x^10 + x^8 + x^7 + x^5 + x^4 + x^3 + 1 (clause 2.3).
inline constexpr std::uint32_t kGeneratorPolynomial = 0x5B9;

// The offset words added to the check words, one per block position (clause 2.3 and
// annex A). Block 3 takes C in version A groups and C' in version B groups.
enum class Offset : std::uint16_t {
  kA = 0x0FC,
  kB = 0x198,
  kC = 0x168,
  kCPrime = 0x350,
  kD = 0x1B4,
};

// The check word without offset: the remainder of info * x^10 divided by g(x).
std::uint16_t CheckBits(std::uint16_t info);

// The check word that goes on air after `info` in the position of `offset`.
inline std::uint16_t CheckWord(std::uint16_t info, Offset offset) {
  return static_cast<std::uint16_t>(CheckBits(info) ^ static_cast<std::uint16_t>(offset));
}

// The syndrome of a received 26-bit block: the remainder of the whole block, read as a
// polynomial, divided by g(x). An error-free block's syndrome is the offset word of its
// position; every single-bit error and every burst of up to ten bits changes it.
inline std::uint16_t Syndrome(std::uint16_t info, std::uint16_t check) {
  return static_cast<std::uint16_t>(CheckBits(info) ^ (check & 0x3FFU));
}

inline bool BlockIsValid(std::uint16_t info, std::uint16_t check, Offset offset) {
  return Syndrome(info, check) == static_cast<std::uint16_t>(offset);
}

}  // namespace rds

#endif  // RDS_BLOCK_CODE_H
