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
  return {{header.pi, Block2(header, group_code >> 1, false, segment & 0x1FU),
           Word(bytes[0], bytes[1]), Word(bytes[2], bytes[3])}};
}

Group Encode15A(const GroupHeader& header, unsigned segment, const TextQuad& bytes) {
  return {{header.pi, Block2(header, 15, false, segment & 7U), Word(bytes[0], bytes[1]),
           Word(bytes[2], bytes[3])}};
}

std::string ShownUtf8(std::string_view bytes) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t start = pos;
    const std::optional<char32_t> c = kt_text::NextCodePoint(bytes, pos);
    if (c && *c >= 0x20 && *c != 0x7F && (*c < 0x80 || *c >= 0xA0)) {
      out.append(bytes.substr(start, pos - start));
      continue;
    }
    pos = c ? pos : start + 1;
    for (std::size_t i = start; i < pos; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      out += "\\x";
      out.push_back(kDigits[byte >> 4U]);
      out.push_back(kDigits[byte & 0xFU]);
    }
  }
  return out;
}

}  // namespace rds
