// Decoding of Windows-1252 text, the character set of the library's error texts.
#ifndef DEMO_TEXT_WINDOWS1252_H
#define DEMO_TEXT_WINDOWS1252_H

#include <QString>
#include <string>
#include <string_view>

// Every byte becomes its character; the five bytes the set leaves unassigned (81, 8D, 8F,
// 90, 9D hex) become U+FFFD.
QString DecodeWindows1252(std::string_view bytes);
// A NUL-terminated text; null gives an empty string.
QString DecodeWindows1252(const char* text);
// The reverse: every character becomes its byte; a character that the set lacks (also
// U+FFFD and the C1 controls U+0080 to U+009F, whose bytes stand for other characters)
// becomes `replacement`, one byte for each character.
std::string EncodeWindows1252(const QString& text, char replacement = '?');

#endif  // DEMO_TEXT_WINDOWS1252_H
