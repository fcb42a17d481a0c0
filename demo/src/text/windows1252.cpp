#include "windows1252.h"

#include <QList>
#include <algorithm>
#include <array>

namespace {

constexpr char16_t kUnassigned = 0xFFFD;

// Bytes 80 to 9F hex; every other byte equals its ISO 8859-1 (and Unicode) code.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC,      kUnassigned, 0x201A, 0x0192, 0x201E, 0x2026,      0x2020, 0x2021,       // 80 to 87
    0x02C6,      0x2030,      0x0160, 0x2039, 0x0152, kUnassigned, 0x017D, kUnassigned,  // 88 to 8F
    kUnassigned, 0x2018,      0x2019, 0x201C, 0x201D, 0x2022,      0x2013, 0x2014,       // 90 to 97
    0x02DC,      0x2122,      0x0161, 0x203A, 0x0153, kUnassigned, 0x017E, 0x0178,       // 98 to 9F
};

}  // namespace

QString DecodeWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x80 && code < 0xA0) {
      text.append(QChar(kHighControls[code - 0x80]));
    } else {
      text.append(QChar(static_cast<char16_t>(code)));
    }
  }
  return text;
}

QString DecodeWindows1252(const char* text) {
  return text == nullptr ? QString() : DecodeWindows1252(std::string_view(text));
}

std::string EncodeWindows1252(const QString& text, char replacement) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  // By code points, so that a character outside the basic plane gives one replacement.
  for (const uint code : text.toUcs4()) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      bytes.push_back(static_cast<char>(code));
      continue;
    }
    const auto* const found = std::find(kHighControls.begin(), kHighControls.end(), code);
    if (code != kUnassigned && found != kHighControls.end()) {
      bytes.push_back(static_cast<char>(0x80 + (found - kHighControls.begin())));
    } else {
      bytes.push_back(replacement);
    }
  }
  return bytes;
}
