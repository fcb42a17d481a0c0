/*
 * Decodes, encodes, pads and escapes UTF-8, with no state kept between calls. NextCodePoint alone
 * judges whether a sequence is well formed. AppendEscaped walks its input with it and relies on
 * the position staying put after a failure, so that it can step over one bad byte itself.
 * AppendUtf8 and PadRight do no such checks.
 */
#include "kt_text/utf8.h"

#include <array>

namespace kt_text {

std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int extra = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  // The lead's top bits tell how many bytes follow. A stray continuation byte (80 to BF) or F8 and
  // above matches no pattern.
  if ((lead & 0xE0U) == 0xC0U) {
    extra = 1;
    value = lead & 0x1FU;
  } else if ((lead & 0xF0U) == 0xE0U) {
    extra = 2;
    value = lead & 0x0FU;
  } else if ((lead & 0xF8U) == 0xF0U) {
    extra = 3;
    value = lead & 0x07U;
  } else {
    return std::nullopt;
  }
  // This sum is the index of the last byte needed: E2 82 alone gives 0 + 2 >= 2 and is refused
  // before any read past the end.
  if (pos + static_cast<std::size_t>(extra) >= text.size()) {
    return std::nullopt;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
    if ((next & 0xC0U) != 0x80U) {
      return std::nullopt;
    }
    value = (value << 6) | (next & 0x3FU);
  }
  // Indexed by the count of following bytes. C0 AF decodes to 0x2F, below the 0x80 that two bytes
  // must reach, so it is overlong.
  constexpr std::array<char32_t, 4> kSmallest{0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[static_cast<std::size_t>(extra)] || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return value;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // U+00FC gives C3 BC: 0xC0 | 3, then 0x80 | 0x3C.
    out.push_back(static_cast<char>(0xC0U | (c >> 6)));
    out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0U | (c >> 12)));
    out.push_back(static_cast<char>(0x80U | ((c >> 6) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
  } else {
    out.push_back(static_cast<char>(0xF0U | (c >> 18)));
    out.push_back(static_cast<char>(0x80U | ((c >> 12) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | ((c >> 6) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
  }
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::size_t characters = 0;
  for (const char c : text) {
    characters += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
  }
  std::string out(text);
  if (characters < width) {
    out.append(width - characters, ' ');
  }
  return out;
}

std::size_t AppendEscaped(std::string& out, std::string_view input, std::size_t limit) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  const std::size_t start_size = out.size();
  std::size_t pos = 0;
  // The limit is tested only between characters, so output can pass it: with limit 5, two control
  // bytes give 8.
  while (pos < input.size() && out.size() - start_size < limit) {
    const std::size_t start = pos;
    const std::optional<char32_t> c = NextCodePoint(input, pos);
    if (c && *c >= 0x20 && *c != 0x7F && (*c < 0x80 || *c >= 0xA0)) {
      out.append(input.substr(start, pos - start));
      continue;
    }
    // A control or a byte that is not UTF-8: each byte of it written out.
    pos = c ? pos : start + 1;
    // A C1 control is well formed but two bytes long, so U+0085 comes out as \xC2\x85.
    for (std::size_t i = start; i < pos; ++i) {
      const auto byte = static_cast<unsigned char>(input[i]);
      out += "\\x";
      out.push_back(kDigits[byte >> 4U]);
      out.push_back(kDigits[byte & 0xFU]);
    }
  }
  return pos;
}

}  // namespace kt_text
