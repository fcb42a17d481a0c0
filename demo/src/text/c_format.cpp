/*
 * Turns numbers and messages into QStrings without consulting a locale. Both number functions
 * print with std::to_chars into a stack buffer and share one helper that makes the text. The
 * message function walks its format once and moves on to the next argument only after a directive
 * has been filled in.
 */
#include "c_format.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

namespace {

// A number that does not fit the buffer gives an empty string. to_chars writes no terminating NUL,
// so the length has to come from the end pointer it returns.
QString FromChars(const std::array<char, 512>& buffer, std::to_chars_result result) {
  if (result.ec != std::errc()) {
    return {};
  }
  return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(result.ptr - buffer.data()));
}

}  // namespace

QString FormatFixed(double value, int decimals) {
  std::array<char, 512> buffer{};
  return FromChars(buffer, std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, decimals));
}

QString FormatDouble(double value) {
  std::array<char, 512> buffer{};
  return FromChars(buffer, std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::general, 15));
}

QString FormatMessage(const QString& format, std::initializer_list<MessageArg> args) {
  const std::vector<MessageArg> values(args);
  std::size_t next = 0;
  QString out;
  out.reserve(format.size());
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    // A percent sign at the very end has no directive after it and is copied as text.
    if (c != QLatin1Char('%') || i + 1 >= format.size()) {
      out.append(c);
      continue;
    }
    const QChar directive = format[i + 1];
    if (directive == QLatin1Char('%')) {
      out.append(QLatin1Char('%'));
      ++i;
      continue;
    }
    const bool wantsSigned = directive == QLatin1Char('d') || directive == QLatin1Char('i');
    const bool wantsUnsigned = directive == QLatin1Char('u');
    const bool wantsText = directive == QLatin1Char('s');
    if ((!wantsSigned && !wantsUnsigned && !wantsText) || next >= values.size()) {
      // Only the percent sign is copied; the next pass copies the letter as ordinary text, so "%x"
      // comes out unchanged and uses up no argument.
      out.append(c);
      continue;
    }
    // As printf reads %d and %u: the number as a 32-bit int or unsigned int.
    const MessageArg::Value& value = values[next].Held();
    if (wantsText && std::holds_alternative<QString>(value)) {
      out.append(std::get<QString>(value));
    } else if (!wantsText && !std::holds_alternative<QString>(value)) {
      const auto bits = std::holds_alternative<long long>(value)
                            ? static_cast<unsigned long long>(std::get<long long>(value))
                            : std::get<unsigned long long>(value);
      // Keeps the low 32 bits: -1 given to %u shows 4294967295, and 4294967295 given to %d shows
      // -1.
      const auto low = static_cast<std::uint32_t>(bits);
      out.append(wantsUnsigned ? QString::number(low)
                               : QString::number(static_cast<std::int32_t>(low)));
    } else {
      out.append(c);  // the argument does not fit the directive
      continue;
    }
    ++next;
    ++i;
  }
  return out;
}
