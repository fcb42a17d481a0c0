// RadioText Plus (AID 4BD7): tags that mark parts of the radiotext as title, artist and the
// like, sent in the type A group that its 3A group names. An RT+ group carries two tags: each a
// content type (6 bits), the position of its first character in the radiotext and its length
// less one, with the item toggle and item running bits in block 2.
#ifndef RDS_RT_PLUS_H
#define RDS_RT_PLUS_H

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "rds/group.h"
#include "rds/group_encoders.h"

namespace rds {

inline constexpr unsigned kRtPlusMaxType = 63;
inline constexpr unsigned kRtPlusDummy = 0;  // DUMMY_CLASS: the tag says nothing
// The first tag's length has six bits, the second's five (both as length less one).
inline constexpr unsigned kRtPlusMaxLength1 = 64;
inline constexpr unsigned kRtPlusMaxLength2 = 32;

// "ITEM.TITLE" for 1; "" for a number without a name (the reserved and private classes).
std::string_view RtPlusTypeName(unsigned type);
// The content type of a name such as "ITEM.ARTIST" (upper case as written in the class list).
std::optional<unsigned> RtPlusTypeFromName(std::string_view name);

struct RtPlusTag {
  unsigned type = kRtPlusDummy;
  unsigned start = 0;   // 0 to 63
  unsigned length = 1;  // characters, 1 to 64 (first tag) or 32 (second)

  friend bool operator==(const RtPlusTag&, const RtPlusTag&) = default;
};

struct RtPlusGroup {
  bool toggle = false;   // item toggle: flips when a new item begins
  bool running = false;  // item running: an item is on air
  std::array<RtPlusTag, 2> tags{};

  friend bool operator==(const RtPlusGroup&, const RtPlusGroup&) = default;
};

// An RT+ group in the type A group of `group_code` (see open_data.h).
Group EncodeRtPlus(const GroupHeader& header, unsigned group_code, const RtPlusGroup& rt_plus);
RtPlusGroup DecodeRtPlus(const Group& group);

}  // namespace rds

#endif  // RDS_RT_PLUS_H
