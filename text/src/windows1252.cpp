/*
 * Converts text one character at a time through Unicode, with `kHighControls` serving both
 * directions: decoding indexes it, encoding searches it.
 */
#include "kt_text/windows1252.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "kt_text/utf8.h"

namespace kt_text {

char ByteOf(char32_t character, char replacement) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<char>(character);
  }
  // The table holds this value too; without the test, the search would stop at index 1 and return
  // byte 81 hex.
  if (character == kUnassigned) {
    return replacement;
  }
  const auto* const found = std::find(kHighControls.begin(), kHighControls.end(), character);
  return found == kHighControls.end() ? replacement
                                      : static_cast<char>(0x80 + (found - kHighControls.begin()));
}

std::string Utf8FromWindows1252(std::string_view bytes) {
  std::string out;
  // An estimate only: 80 hex becomes three bytes.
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
    // A malformed sequence stands for one unassigned character a byte.
    const std::optional<char32_t> c = NextCodePoint(utf8, at);
    out.push_back(ByteOf(c.value_or(kUnassigned), replacement));
    // `at` is unchanged after a failure, so without this step the loop would never end. ED A0 80
    // fails at each byte, giving three replacements.
    if (!c) {
      ++at;
    }
  }
  return out;
}

}  // namespace kt_text
