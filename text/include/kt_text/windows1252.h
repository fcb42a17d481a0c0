// Windows-1252, the single-byte character set of the library's error texts and of the
// program names stored on the generator, to and from Unicode.
#ifndef KT_TEXT_WINDOWS1252_H
#define KT_TEXT_WINDOWS1252_H

#include <array>
#include <string>
#include <string_view>

namespace kt_text {

// Stands for the five bytes the set leaves unassigned (81, 8D, 8F, 90, 9D hex).
inline constexpr char32_t kUnassigned = 0xFFFD;

// The characters of bytes 80 to 9F hex; every other byte equals its ISO 8859-1 (and
// Unicode) code.
inline constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC,      kUnassigned, 0x201A, 0x0192, 0x201E, 0x2026,      0x2020, 0x2021,       // 80 to 87
    0x02C6,      0x2030,      0x0160, 0x2039, 0x0152, kUnassigned, 0x017D, kUnassigned,  // 88 to 8F
    kUnassigned, 0x2018,      0x2019, 0x201C, 0x201D, 0x2022,      0x2013, 0x2014,       // 90 to 97
    0x02DC,      0x2122,      0x0161, 0x203A, 0x0153, kUnassigned, 0x017E, 0x0178,       // 98 to 9F
};

// The character of one byte.
constexpr char32_t CharacterOf(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t{byte};
}

// The byte of one character, or `replacement` when the set lacks it (also for U+FFFD and
// the C1 controls U+0080 to U+009F, whose bytes stand for other characters).
char ByteOf(char32_t character, char replacement);

// Every byte becomes its character, written as UTF-8.
std::string Utf8FromWindows1252(std::string_view bytes);
// A NUL-terminated text; null gives an empty string.
std::string Utf8FromWindows1252(const char* text);

// UTF-8 text to Windows-1252: one byte per character, `replacement` for a character the
// set lacks and for each byte of a malformed UTF-8 sequence.
std::string Windows1252FromUtf8(std::string_view utf8, char replacement = '?');

}  // namespace kt_text

#endif  // KT_TEXT_WINDOWS1252_H
