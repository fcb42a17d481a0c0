#include "rds/block_code.h"

#include <array>
#include <cstddef>

namespace rds {
namespace {

// Remainder of value * x^10 modulo g(x) for a value of up to 16 bits, bit by bit.
constexpr std::uint16_t SlowCheckBits(std::uint32_t value) {
  std::uint32_t remainder = value << 10;
  for (int bit = 25; bit >= 10; --bit) {
    if (((remainder >> bit) & 1U) != 0) {
      remainder ^= kGeneratorPolynomial << (bit - 10);
    }
  }
  return static_cast<std::uint16_t>(remainder);
}

// The code is linear: the check bits of a word are those of its high byte (shifted up by eight
// places) added to those of its low byte, so two tables of 256 entries cover every word.
struct CheckTables {
  std::array<std::uint16_t, 256> high{};
  std::array<std::uint16_t, 256> low{};
};

constexpr CheckTables MakeTables() {
  CheckTables tables;
  for (std::size_t i = 0; i < 256; ++i) {
    tables.high[i] = SlowCheckBits(static_cast<std::uint32_t>(i) << 8);
    tables.low[i] = SlowCheckBits(static_cast<std::uint32_t>(i));
  }
  return tables;
}

constexpr CheckTables kTables = MakeTables();

}  // namespace

std::uint16_t CheckBits(std::uint16_t info) {
  return static_cast<std::uint16_t>(kTables.high[info >> 8] ^ kTables.low[info & 0xFFU]);
}

}  // namespace rds
