// Decoding of Windows-1252 text, the character set of the library's error texts.
#ifndef DEMO_TEXT_WINDOWS1252_H
#define DEMO_TEXT_WINDOWS1252_H

#include <QString>
#include <string_view>

// Every byte becomes its character; the five bytes the set leaves unassigned (81, 8D, 8F,
// 90, 9D hex) become U+FFFD.
QString DecodeWindows1252(std::string_view bytes);
// A NUL-terminated text; null gives an empty string.
QString DecodeWindows1252(const char* text);

#endif  // DEMO_TEXT_WINDOWS1252_H
