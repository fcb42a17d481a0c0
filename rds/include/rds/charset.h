// The RDS character set of programme service names, radiotext and PTYN (IEC 62106 / EN 50067,
// annex E, figure E.1): one byte a character; 20 to 7D hex much like ASCII, 80 to FE hex the
// Latin letters with diacritics and signs of the table.
#ifndef RDS_CHARSET_H
#define RDS_CHARSET_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rds {

// Carriage return: ends a radiotext shorter than its 64 or 32 characters (clause 3.1.5, group type
// 2).
inline constexpr std::uint8_t kCarriageReturn = 0x0D;

// The character that `code` stands for, or nothing for control codes and unused positions.
std::optional<char32_t> CharacterOf(std::uint8_t code);

// The code of a character, or nothing when the set does not hold it. The German sharp s and
// the Greek beta share code 8D hex, which the table draws as one letter.
std::optional<std::uint8_t> CodeOf(char32_t character);

struct EncodedText {
  std::string codes;                 // one byte a character, when every character was found
  std::optional<char32_t> rejected;  // the first character that the set does not hold
  bool bad_utf8 = false;             // the text is not valid UTF-8
  std::size_t characters = 0;        // characters read, the rejected one included

  [[nodiscard]] bool Ok() const { return !rejected && !bad_utf8; }
};

// Turns UTF-8 text into RDS codes, stopping at the first character outside the set.
EncodedText EncodeText(std::string_view utf8);

// UTF-8 text for RDS codes. Codes without a character are written as \xNN (backslash, x, two
// upper-case hexadecimal digits), so nothing that was sent is hidden.
std::string DecodeText(std::string_view codes);

// The UTF-8 bytes of a character.
std::string Utf8Of(char32_t character);

// "U+00E4" style name of a character for messages.
std::string CodePointName(char32_t character);

}  // namespace rds

#endif  // RDS_CHARSET_H
