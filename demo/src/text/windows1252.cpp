#include "windows1252.h"

#include <QList>

#include "kt_text/windows1252.h"

QString DecodeWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char byte : bytes) {
    // Every character of the set lies in the basic plane: one UTF-16 unit each.
    text.append(
        QChar(static_cast<char16_t>(kt_text::CharacterOf(static_cast<unsigned char>(byte)))));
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
    bytes.push_back(kt_text::ByteOf(static_cast<char32_t>(code), replacement));
  }
  return bytes;
}
