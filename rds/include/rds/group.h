// One RDS group: four blocks of a 16-bit information word and a 10-bit check word, 104 bits,
// stored as 13 bytes in the order in which the bits go on air (IEC 62106 / EN 50067, clause 2.1:
// block 1 first, most significant bit first).
#ifndef RDS_GROUP_H
#define RDS_GROUP_H

#include <array>
#include <cstdint>

#include "rds/group_sequence.h"

namespace rds {

using GroupBytes = std::array<std::uint8_t, kGroupBytes>;

// The information words of a group, block 1 (PI) to block 4.
struct Group {
  std::array<std::uint16_t, 4> blocks{};

  // The group type 0 to 15 and its version, from block 2 (clause 3.1).
  [[nodiscard]] unsigned Type() const { return blocks[1] >> 12; }
  [[nodiscard]] bool VersionB() const { return ((blocks[1] >> 11) & 1U) != 0; }

  friend bool operator==(const Group&, const Group&) = default;
};

// A group as read from 13 bytes, check words included.
struct ReceivedGroup {
  Group group;
  std::array<std::uint16_t, 4> checks{};
  // Bit i set: block i + 1 fails its check word. Block 3 is checked against C' when block 2
  // says version B and against C otherwise; when block 2 itself fails, either is accepted, so
  // that one corrupted bit is reported in its own block only.
  unsigned failed_blocks = 0;

  [[nodiscard]] bool Ok() const { return failed_blocks == 0; }
  [[nodiscard]] bool BlockOk(int index) const { return ((failed_blocks >> index) & 1U) == 0; }
};

// The 13 bytes of `group` with the check words of its positions: A, B, C or C' (from the version
// bit in block 2), D.
GroupBytes PackGroup(const Group& group);

// Splits 13 bytes into blocks and checks every check word.
ReceivedGroup UnpackGroup(const std::uint8_t* bytes);

}  // namespace rds

#endif  // RDS_GROUP_H
