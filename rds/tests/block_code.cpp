#include "block_code.h"

#include <cstddef>

namespace rds_test {

std::uint16_t CheckWord(std::uint16_t info, std::uint16_t offset) {
  constexpr std::uint32_t kGenerator = 0b101'1011'1001;  // bits 10, 8, 7, 5, 4, 3 and 0
  std::uint32_t remainder = static_cast<std::uint32_t>(info) << 10;
  for (int bit = 25; bit >= 10; --bit) {
    if ((remainder >> bit) & 1U) {
      remainder ^= kGenerator << (bit - 10);
    }
  }
  return static_cast<std::uint16_t>(remainder ^ offset);
}

std::array<Block, 4> SplitGroup(const unsigned char* group) {
  // 104 bits do not fit one integer; take them 26 at a time, most significant bit first.
  std::array<Block, 4> blocks{};
  std::size_t bit = 0;
  for (Block& block : blocks) {
    std::uint32_t value = 0;
    for (int i = 0; i < 26; ++i, ++bit) {
      const unsigned byte = group[bit / 8];
      value = (value << 1) | ((byte >> (7 - bit % 8)) & 1U);
    }
    block.info = static_cast<std::uint16_t>(value >> 10);
    block.check = static_cast<std::uint16_t>(value & 0x3FF);
  }
  return blocks;
}

}  // namespace rds_test
