/*
 * Packs a group of four 16-bit blocks with their check words into 13 bytes, and unpacks such bytes
 * while marking the blocks whose check fails. Both directions use the same layout of four 26-bit
 * blocks, most significant bit first, so a change to the shifts in one must be matched in the
 * other.
 */
#include "rds/group.h"

#include <cstddef>

#include "rds/block_code.h"

namespace rds {
namespace {

constexpr std::uint64_t kBlockMask = (std::uint64_t{1} << 26) - 1;

std::uint64_t Block(std::uint16_t info, Offset offset) {
  return (std::uint64_t{info} << 10) | CheckWord(info, offset);
}

}  // namespace

GroupBytes PackGroup(const Group& group) {
  const Offset third = group.VersionB() ? Offset::kCPrime : Offset::kC;
  // The 104 bits as a high part of 64 bits (bytes 0 to 7) and a low part of 40 bits (bytes 8
  // to 12): block 3 straddles the two, 12 bits above and 14 below.
  const std::uint64_t b1 = Block(group.blocks[0], Offset::kA);
  const std::uint64_t b2 = Block(group.blocks[1], Offset::kB);
  const std::uint64_t b3 = Block(group.blocks[2], third);
  const std::uint64_t b4 = Block(group.blocks[3], Offset::kD);
  // From the top: 26 bits of block 1, 26 of block 2, then the first 12 of block 3.
  const std::uint64_t high = (b1 << 38) | (b2 << 12) | (b3 >> 14);
  const std::uint64_t low = ((b3 & 0x3FFFU) << 26) | b4;
  GroupBytes bytes{};
  for (std::size_t i = 0; i < 8; ++i) {
    bytes[i] = static_cast<std::uint8_t>(high >> (56 - 8 * i));
  }
  for (std::size_t i = 0; i < 5; ++i) {
    bytes[8 + i] = static_cast<std::uint8_t>(low >> (32 - 8 * i));
  }
  return bytes;
}

// Reads kGroupBytes bytes, which the caller must provide. Information bits are returned even for
// failed blocks.
ReceivedGroup UnpackGroup(const std::uint8_t* bytes) {
  std::uint64_t high = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    high = (high << 8) | bytes[i];
  }
  std::uint64_t low = 0;
  for (std::size_t i = 8; i < kGroupBytes; ++i) {
    low = (low << 8) | bytes[i];
  }
  const std::array<std::uint64_t, 4> raw{high >> 38, (high >> 12) & kBlockMask,
                                         ((high & 0xFFFU) << 14) | (low >> 26), low & kBlockMask};
  ReceivedGroup received;
  for (std::size_t i = 0; i < 4; ++i) {
    received.group.blocks[i] = static_cast<std::uint16_t>(raw[i] >> 10);
    received.checks[i] = static_cast<std::uint16_t>(raw[i] & 0x3FFU);
  }
  const auto& info = received.group.blocks;
  const auto& checks = received.checks;
  const std::uint16_t s3 = Syndrome(info[2], checks[2]);
  const bool b2_ok = Syndrome(info[1], checks[1]) == static_cast<std::uint16_t>(Offset::kB);
  bool b3_ok = false;
  // The version bit lies in block 2. If that block is damaged the bit cannot be relied on, so
  // either offset is accepted for block 3.
  if (!b2_ok) {
    b3_ok = s3 == static_cast<std::uint16_t>(Offset::kC) ||
            s3 == static_cast<std::uint16_t>(Offset::kCPrime);
  } else {
    const Offset expected = received.group.VersionB() ? Offset::kCPrime : Offset::kC;
    b3_ok = s3 == static_cast<std::uint16_t>(expected);
  }
  // One bit for each block, lowest first: blocks 2 and 4 failing give 10.
  unsigned failed = 0;
  if (!BlockIsValid(info[0], checks[0], Offset::kA)) {
    failed |= 1U;
  }
  if (!b2_ok) {
    failed |= 2U;
  }
  if (!b3_ok) {
    failed |= 4U;
  }
  if (!BlockIsValid(info[3], checks[3], Offset::kD)) {
    failed |= 8U;
  }
  received.failed_blocks = failed;
  return received;
}

}  // namespace rds
