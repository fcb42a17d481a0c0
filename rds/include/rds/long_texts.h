// Texts in UTF-8 bytes rather than the RDS character set: enhanced RadioText (AID 6552, up to
// 128 bytes in the type A group its 3A group names) and the long programme service name (group
// 15A, up to 32 bytes). Both go in segments of four bytes, blocks 3 and 4, the segment address
// in block 2; a shorter text ends with a carriage return, as a radiotext does.
#ifndef RDS_LONG_TEXTS_H
#define RDS_LONG_TEXTS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rds/group.h"
#include "rds/group_encoders.h"

namespace rds {

inline constexpr std::size_t kErtBytes = 128;          // 32 segments, addresses 0 to 31
inline constexpr std::size_t kLongPsBytes = 32;        // 8 segments, addresses 0 to 7
inline constexpr std::uint8_t kLongTextReturn = 0x0D;  // ends a shorter text

// The 3A message bits of eRT: bit 0 set for UTF-8 (clear would be UCS-2), bit 1 set for a
// text written right to left.
inline constexpr std::uint16_t kErtUtf8 = 1U << 0;
inline constexpr std::uint16_t kErtRightToLeft = 1U << 1;

// eRT segment 0 to 31 in the type A group of `group_code` (see open_data.h).
Group EncodeErt(const GroupHeader& header, unsigned group_code, unsigned segment,
                const TextQuad& bytes);
// 15A: long PS segment 0 to 7.
Group Encode15A(const GroupHeader& header, unsigned segment, const TextQuad& bytes);

// UTF-8 bytes as a terminal may show them: characters that are not UTF-8, and control
// characters, written as \xNN, as DecodeText does with RDS codes.
std::string ShownUtf8(std::string_view bytes);

}  // namespace rds

#endif  // RDS_LONG_TEXTS_H
