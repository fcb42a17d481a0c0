/*
 * Turns trace records into lines of text and back. AppendRecord builds a line from a time, a kind
 * and escaped text, and ParseRecord checks the fixed layout around the decimal point before it
 * converts the numbers and undoes the escapes. The two directions have to agree on the six
 * decimals, the single spaces and the escapes, so a change to one needs the same change in the
 * other. No state is kept between calls.
 */
#include "kt_common/trace_record.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace kt::common {
namespace {

constexpr std::array<char, 16> kHexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// Times beyond this are no trace's (31 years since an open) and would not fit in the
// nanoseconds that records are written from.
constexpr std::uint64_t kMaxSeconds = 1'000'000'000;

// Takes lower-case digits too, although AppendEscaped writes upper-case ones; -1 marks anything
// else.
int HexValue(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  if (digit >= 'A' && digit <= 'F') {
    return digit - 'A' + 10;
  }
  if (digit >= 'a' && digit <= 'f') {
    return digit - 'a' + 10;
  }
  return -1;
}

// Undoes AppendEscaped; nothing for a broken escape.
std::optional<std::string> Unescape(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    // A backslash at the very end has nothing after it to escape.
    if (++i == text.size()) {
      return std::nullopt;
    }
    switch (text[i]) {
      case 'r':
        bytes += '\r';
        break;
      case 'n':
        bytes += '\n';
        break;
      case '\\':
        bytes += '\\';
        break;
      case 'x': {
        // Each index is checked before it is used, so an escape cut short gives -1 and is refused.
        // "\x7F" gives 7 * 16 + 15 = 127.
        const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) {
          return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
        // Moves to the second digit; the loop's own step then leaves the escape.
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return bytes;
}

// "12.345678": whole seconds, a point, six digits of microseconds.
void AppendSeconds(std::string& out, std::chrono::nanoseconds time) {
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(time).count();
  // A time before the open is written as 0, since the conversion to unsigned would make it huge.
  const std::uint64_t value = micros < 0 ? 0 : static_cast<std::uint64_t>(micros);
  std::array<char, 24> digits{};
  const auto [end, error] =
      std::to_chars(digits.data(), digits.data() + digits.size(), value / 1'000'000);
  static_cast<void>(error);  // 24 digits hold every 64-bit value
  out.append(digits.data(), end);
  out += '.';
  std::uint64_t fraction = value % 1'000'000;
  std::array<char, 6> six{};
  // Filled from the right so that leading zeros stay: 41733 microseconds become "041733". The test
  // comes before the decrement, which lets the unsigned index stop after 0.
  for (std::size_t i = six.size(); i-- > 0;) {
    six[i] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  out.append(six.data(), six.size());
}

// "2027-01-02T05:33:16Z", or words that say the system has no clock.
std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
#if defined(_WIN32)
  const bool known = now != static_cast<std::time_t>(-1) && gmtime_s(&utc, &now) == 0;
#else
  const bool known = now != static_cast<std::time_t>(-1) && gmtime_r(&now, &utc) != nullptr;
#endif
  std::array<char, 32> text{};
  // strftime returns 0 when the text does not fit, and the array must not be used then.
  if (!known || std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) {
    return "time-unknown";
  }
  return text.data();
}

}  // namespace

std::string TraceHeader(std::string_view writer, std::string_view version, long processId) {
  std::string header = "trace ";
  header += writer;
  header += ' ';
  header += version;
  header += " pid " + std::to_string(processId) + ' ' + UtcNow();
  return header;
}

std::string TracePathFromEnvironment() {
  const char* path = std::getenv(kTraceVariable);
  // getenv gives null for an unset variable, from which no std::string may be built.
  return path == nullptr ? std::string() : std::string(path);
}

void AppendEscaped(std::string& out, std::string_view bytes) {
  for (const char byte : bytes) {
    // char may be signed; without this, bytes from 0x80 up would be negative and would index
    // kHexDigits out of range.
    const auto code = static_cast<unsigned char>(byte);
    if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\n') {
      // A raw line end would split the record in two. These three cases have to come before the
      // printable range, which contains the backslash.
      out += "\\n";
    } else if (byte == '\\') {
      out += "\\\\";
    } else if (code >= 0x20 && code <= 0x7E) {
      out += byte;
    } else {
      // The high four bits, then the low four: 0x80 becomes "\x80".
      const std::array<char, 4> escape = {'\\', 'x', kHexDigits[code >> 4], kHexDigits[code & 15]};
      out.append(escape.data(), escape.size());
    }
  }
}

void AppendRecord(std::string& out, std::chrono::nanoseconds sinceOpen, char kind,
                  std::string_view text) {
  AppendSeconds(out, sinceOpen);
  out += ' ';
  out += kind;
  // Written even when the text is empty, so such a line ends in a blank; ParseRecord takes it with
  // or without.
  out += ' ';
  AppendEscaped(out, text);
  out += '\n';
}

std::optional<TraceRecord> ParseRecord(std::string_view line) {
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);  // a trace that went through a Windows editor
  }
  // "<seconds>.<6 digits> <kind>", then " <text>" unless the text is empty.
  const std::size_t point = line.find('.');
  // The shortest record, "1.500000 #", has its point at 1 and 10 characters, which is point + 9.
  // The length is tested first because the indexes after it rely on it.
  if (point == std::string_view::npos || point == 0 || line.size() < point + 9 ||
      line[point + 7] != ' ' || (line.size() > point + 9 && line[point + 9] != ' ')) {
    return std::nullopt;
  }
  std::uint64_t seconds = 0;
  std::uint64_t micros = 0;
  const char* start = line.data();
  const auto whole = std::from_chars(start, start + point, seconds);
  const auto fraction = std::from_chars(start + point + 1, start + point + 7, micros);
  // Each number must fill its field to the end, so a stray character is refused. A number too
  // large for 64 bits shows up as an error code, and the bound on the seconds keeps the
  // multiplication below from overflowing.
  if (whole.ec != std::errc() || whole.ptr != start + point || fraction.ec != std::errc() ||
      fraction.ptr != start + point + 7 || seconds >= kMaxSeconds) {
    return std::nullopt;
  }
  TraceRecord record;
  record.kind = line[point + 8];
  if (record.kind != kToGenerator && record.kind != kFromGenerator && record.kind != kNote) {
    return std::nullopt;
  }
  record.time = std::chrono::microseconds(static_cast<long long>(seconds * 1'000'000 + micros));
  // The text starts after the blank at point + 9; a line that ends at the kind or at that blank
  // has empty text.
  const std::string_view text =
      line.size() > point + 10 ? line.substr(point + 10) : std::string_view();
  auto unescaped = Unescape(text);
  if (!unescaped) {
    return std::nullopt;
  }
  record.text = std::move(*unescaped);
  return record;
}

}  // namespace kt::common
