/*
 * Maps between Unicode characters and one-byte RDS codes through a single 256-entry table, indexed
 * directly for decoding and searched for encoding. EncodeText turns UTF-8 into codes and stops at
 * the first character it cannot encode, leaving the details for an error message. DecodeText goes
 * the other way and never fails, since bytes without a character become escapes. The two small
 * helpers at the end give the forms of a character used in messages.
 */
#include "rds/charset.h"

#include <array>
#include <cstdio>

#include "kt_text/utf8.h"

namespace rds {
namespace {

using kt_text::AppendUtf8;
using kt_text::NextCodePoint;

// Annex E, figure E.1 of IEC 62106 / EN 50067, by code. 0 marks control codes and unused
// positions. Where the figure differs from ASCII: 24 hex is the currency sign, 5E hex a
// horizontal bar, 60 hex a double vertical bar, 7E hex an overline; the dollar sign is at AB hex.
// clang-format off
constexpr std::array<char32_t, 256> kTable = {
    // 00 to 1F: control codes
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 20
    U' ', U'!', U'"', U'#', U'\u00A4', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    // 30
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    // 40
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    // 50
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'\u2015', U'_',
    // 60
    U'\u2016', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    // 70
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'\u00AF', 0,
    // 80
    U'\u00E1', U'\u00E0', U'\u00E9', U'\u00E8', U'\u00ED', U'\u00EC', U'\u00F3', U'\u00F2',
    U'\u00FA', U'\u00F9', U'\u00D1', U'\u00C7', U'\u015E', U'\u00DF', U'\u00A1', U'\u0132',
    // 90
    U'\u00E2', U'\u00E4', U'\u00EA', U'\u00EB', U'\u00EE', U'\u00EF', U'\u00F4', U'\u00F6',
    U'\u00FB', U'\u00FC', U'\u00F1', U'\u00E7', U'\u015F', U'\u011F', U'\u0131', U'\u0133',
    // A0
    U'\u00AA', U'\u03B1', U'\u00A9', U'\u2030', U'\u011E', U'\u011B', U'\u0148', U'\u0151',
    U'\u03C0', U'\u20AC', U'\u00A3', U'$', U'\u2190', U'\u2191', U'\u2192', U'\u2193',
    // B0
    U'\u00BA', U'\u00B9', U'\u00B2', U'\u00B3', U'\u00B1', U'\u0130', U'\u0144', U'\u0171',
    U'\u00B5', U'\u00BF', U'\u00F7', U'\u00B0', U'\u00BC', U'\u00BD', U'\u00BE', U'\u00A7',
    // C0
    U'\u00C1', U'\u00C0', U'\u00C9', U'\u00C8', U'\u00CD', U'\u00CC', U'\u00D3', U'\u00D2',
    U'\u00DA', U'\u00D9', U'\u0158', U'\u010C', U'\u0160', U'\u017D', U'\u00D0', U'\u013F',
    // D0
    U'\u00C2', U'\u00C4', U'\u00CA', U'\u00CB', U'\u00CE', U'\u00CF', U'\u00D4', U'\u00D6',
    U'\u00DB', U'\u00DC', U'\u0159', U'\u010D', U'\u0161', U'\u017E', U'\u0111', U'\u0140',
    // E0
    U'\u00C3', U'\u00C5', U'\u00C6', U'\u0152', U'\u0177', U'\u00DD', U'\u00D5', U'\u00D8',
    U'\u00DE', U'\u014A', U'\u0154', U'\u0106', U'\u015A', U'\u0179', U'\u0166', U'\u00F0',
    // F0
    U'\u00E3', U'\u00E5', U'\u00E6', U'\u0153', U'\u0175', U'\u00FD', U'\u00F5', U'\u00F8',
    U'\u00FE', U'\u014B', U'\u0155', U'\u0107', U'\u015B', U'\u017A', U'\u0167', 0,
};
// clang-format on

constexpr char32_t kBeta = U'\u03B2';
// Position of U+00DF in kTable. Beta shares this code, so a beta that is encoded comes back as a
// sharp s when decoded.
constexpr std::uint8_t kSharpS = 0x8D;

}  // namespace

std::optional<char32_t> CharacterOf(std::uint8_t code) {
  const char32_t c = kTable[code];
  if (c == 0) {
    return std::nullopt;
  }
  return c;
}

std::optional<std::uint8_t> CodeOf(char32_t character) {
  // Zero marks the empty positions of kTable, so without this test U+0000 would match the first of
  // them and be encoded as code 0.
  if (character == 0) {
    return std::nullopt;
  }
  if (character == kBeta) {
    return kSharpS;
  }
  for (std::size_t code = 0; code < kTable.size(); ++code) {
    if (kTable[code] == character) {
      return static_cast<std::uint8_t>(code);
    }
  }
  return std::nullopt;
}

EncodedText EncodeText(std::string_view utf8) {
  EncodedText result;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::optional<char32_t> c = NextCodePoint(utf8, pos);
    // Counted before the checks, so that on failure this is the position, from 1, of the offending
    // character. For "ab" followed by an unsupported character it is 3.
    ++result.characters;
    if (!c) {
      result.bad_utf8 = true;
      break;
    }
    const std::optional<std::uint8_t> code = CodeOf(*c);
    if (!code) {
      result.rejected = *c;
      break;
    }
    result.codes.push_back(static_cast<char>(*code));
  }
  // A failed text yields no codes at all, not the part before the fault.
  if (!result.Ok()) {
    result.codes.clear();
  }
  return result;
}

std::string DecodeText(std::string_view codes) {
  std::string out;
  out.reserve(codes.size());
  for (const char byte : codes) {
    // The cast comes first because char may be signed: byte E1 hex would otherwise be a negative
    // index.
    const auto code = static_cast<std::uint8_t>(byte);
    if (const std::optional<char32_t> c = CharacterOf(code)) {
      if (*c == U'\\') {
        // A backslash is doubled so that it cannot be mistaken for the start of an escape: code 0D
        // hex becomes \x0D, while a real backslash followed by x0D becomes \\x0D.
        out += "\\\\";
      } else {
        AppendUtf8(out, *c);
      }
    } else {
      constexpr char kDigits[] = "0123456789ABCDEF";
      out += "\\x";
      out.push_back(kDigits[code >> 4]);
      out.push_back(kDigits[code & 0xFU]);
    }
  }
  return out;
}

std::string Utf8Of(char32_t character) {
  std::string out;
  AppendUtf8(out, character);
  return out;
}

std::string CodePointName(char32_t character) {
  // Large enough for any 32-bit value: two characters of prefix, eight digits and the terminator.
  // Four digits are the minimum, so "A" gives U+0041 and longer values keep all their digits.
  std::array<char, 16> buffer{};
  const int n =
      std::snprintf(buffer.data(), buffer.size(), "U+%04X", static_cast<unsigned>(character));
  return std::string(buffer.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace rds
