/*
 * Packs four text bytes into an enhanced radiotext or 15A group and makes UTF-8 bytes displayable.
 */
#include "rds/long_texts.h"

#include <optional>

#include "kt_text/utf8.h"

namespace rds {
namespace {

std::uint16_t Word(std::uint8_t high, std::uint8_t low) {
  return static_cast<std::uint16_t>(high << 8 | low);
}

}  // namespace

Group EncodeErt(const GroupHeader& header, unsigned group_code, unsigned segment,
                const TextQuad& bytes) {
  // The shift drops the version bit of group_code; the version is fixed to A. Five segment bits
  // address 32 segments, 128 bytes in all.
  return {{header.pi, Block2(header, group_code >> 1, false, segment & 0x1FU),
           Word(bytes[0], bytes[1]), Word(bytes[2], bytes[3])}};
}

Group Encode15A(const GroupHeader& header, unsigned segment, const TextQuad& bytes) {
  return {{header.pi, Block2(header, 15, false, segment & 7U), Word(bytes[0], bytes[1]),
           Word(bytes[2], bytes[3])}};
}

std::string ShownUtf8(std::string_view bytes) {
  std::string out;
  kt_text::AppendEscaped(out, bytes);
  return out;
}

}  // namespace rds
