#include "kt_text/windows1252.h"

#include <algorithm>
#include <cstddef>

namespace kt_text {

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    // Every character of the set lies in the basic plane.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Decodes one UTF-8 character at `at`; sets `length` to the bytes it took. A malformed
// sequence (bad lead or continuation byte, overlong form, surrogate, beyond U+10FFFF, cut
// short) gives kUnassigned with length 1.
char32_t NextCharacter(std::string_view text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  length = 1;
  if (lead < 0x80) {
    return lead;
  }
  std::size_t extra = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    c = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    c = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    c = lead & 0x07;
    minimum = 0x10000;
  } else {
    return kUnassigned;
  }
  if (at + extra >= text.size()) {
    return kUnassigned;
  }
  for (std::size_t i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      return kUnassigned;
    }
    c = (c << 6) | (next & 0x3F);
  }
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    return kUnassigned;
  }
  length = extra + 1;
  return c;
}

}  // namespace

char ByteOf(char32_t character, char replacement) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<char>(character);
  }
  if (character == kUnassigned) {
    return replacement;
  }
  const auto* const found = std::find(kHighControls.begin(), kHighControls.end(), character);
  return found == kHighControls.end() ? replacement
                                      : static_cast<char>(0x80 + (found - kHighControls.begin()));
}

std::string Utf8FromWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    AppendUtf8(out, CharacterOf(static_cast<unsigned char>(byte)));
  }
  return out;
}

std::string Utf8FromWindows1252(const char* text) {
  return text == nullptr ? std::string() : Utf8FromWindows1252(std::string_view(text));
}

std::string Windows1252FromUtf8(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t length = 1;
    const char32_t c = NextCharacter(utf8, at, length);
    out.push_back(ByteOf(c, replacement));
    at += length;
  }
  return out;
}

}  // namespace kt_text
