/*
 * Builds the validators that check option values during parsing, and the two number parsers behind
 * them. Each builder hands Check a lambda that captures the language and any limits, and that
 * returns an empty string to accept a value or a finished message to refuse it. The numeric checks
 * parse first and compare afterwards, so text that is no number and a number outside the range get
 * different messages. Frequencies are compared as whole tenths, which keeps floating-point
 * rounding away from the limits.
 */
#include "option_checks.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "kt_text/windows1252.h"
#include "messages.h"
#include "seq/seq_messages.h"

namespace cli {

namespace {

// A number with one decimal in the language's way: 87.5 or 87,5.
std::string Tenths(long long tenths, Language language) {
  // Division by ten splits off the last digit: 875 gives 87 and 5, 1080 gives 108 and 0. Meant for
  // values from zero up, as the remainder of a negative one would carry a minus of its own.
  const char point = language == Language::kGerman ? ',' : '.';
  return std::to_string(tenths / 10) + point + std::to_string(tenths % 10);
}

std::string Decimal(double value, Language language) {
  std::array<char, 32> text{};
  // to_chars writes the shortest text that reads back as the same double, so 0.5 stays 0.5 and
  // 10.0 becomes 10. It ignores the locale, which is why the German comma is put in by hand below.
  const auto [end, error] = std::to_chars(text.begin(), text.end(), value);
  std::string out = error == std::errc() ? std::string(text.begin(), end) : std::string("?");
  if (language == Language::kGerman) {
    for (char& c : out) {
      c = c == '.' ? ',' : c;
    }
  }
  return out;
}

std::string Shown(Language language, const std::string& text) {
  return ShownInput(language, text, true);
}

CLI::Validator Check(std::function<std::string(std::string&)> check, const std::string& what) {
  return {std::move(check), what};
}

// The whole number in `text`, one beyond the int range as the largest long long; nothing when
// the text is not a whole number.
std::optional<long long> ParseWhole(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Characters left after the digits refuse the text, as in 12x, even when the digits overflow.
  // from_chars takes a leading minus but no plus and no spaces, so +5 is refused as well.
  if (text.empty() || stop != end) {
    return std::nullopt;
  }
  if (error == std::errc::result_out_of_range) {
    // On overflow from_chars leaves value at 0, which would pass for a real zero. The maximum lies
    // above every int limit, so the callers report a range error.
    return std::numeric_limits<long long>::max();
  }
  return error == std::errc() ? std::optional<long long>(value) : std::nullopt;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  std::size_t pos = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
  std::size_t digits = 0;
  bool point = false;
  for (; pos < text.size(); ++pos) {
    if (text[pos] >= '0' && text[pos] <= '9') {
      ++digits;
    } else if (text[pos] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  // Refuses empty text, a lone sign and a lone point, while 5. and .5 pass. From here on the text
  // has a first character, which front() below relies on.
  if (digits == 0) {
    return std::nullopt;
  }
  // strtod reads up to a terminating null, which a string_view does not guarantee, hence the copy.
  const std::string whole(text.front() == '+' ? text.substr(1) : text);
  return std::strtod(whole.c_str(), nullptr);
}

std::optional<long long> ParseTenths(std::string_view text) {
  // Once this passes, only a sign, digits and one point can occur, so the digit arithmetic below
  // needs no checks of its own.
  if (!ParseDecimal(text)) {
    return std::nullopt;
  }
  const bool negative = text.front() == '-';
  if (negative || text.front() == '+') {
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  // Trailing zeros go, but one digit stays: 50 becomes 5 and 00 becomes 0, while 55 keeps two
  // digits and is refused below.
  while (fraction.size() > 1 && fraction.back() == '0') {
    fraction.remove_suffix(1);
  }
  // The cap on whole digits also keeps the sum small, at most 9999999 tenths. Leading zeros count
  // towards the six.
  if (fraction.size() > 1 || whole.size() > 6) {
    return std::nullopt;
  }
  long long tenths = 0;
  for (const char c : whole) {
    tenths = tenths * 10 + (c - '0');
  }
  // 98.5 arrives here as 98 and adds its 5 to make 985; 98 and 98. both add 0 and make 980.
  tenths = tenths * 10 + (fraction.empty() ? 0 : fraction[0] - '0');
  return negative ? -tenths : tenths;
}

CLI::Validator WholeNumberCheck(Language language, int low, int high) {
  return Check(
      [language, low, high](std::string& text) -> std::string {
        const std::optional<long long> value = ParseWhole(text);
        if (!value) {
          return Say(language, Msg::kNotAWholeNumber, {Shown(language, text)});
        }
        if (*value < low || *value > high) {
          return Say(language, Msg::kOutOfRange, {text, std::to_string(low), std::to_string(high)});
        }
        return {};
      },
      std::to_string(low) + ".." + std::to_string(high));
}

CLI::Validator NumberCheck(Language language, double low, double high) {
  return Check(
      [language, low, high](std::string& text) -> std::string {
        const std::optional<double> value = ParseDecimal(text);
        if (!value) {
          return Say(language, Msg::kNotANumber, {Shown(language, text)});
        }
        if (*value < low || *value > high) {
          return Say(language, Msg::kOutOfRange,
                     {text, Decimal(low, language), Decimal(high, language)});
        }
        return {};
      },
      "");
}

CLI::Validator FrequencyCheck(Language language) {
  return Check(
      [language](std::string& text) -> std::string {
        if (!ParseDecimal(text)) {
          return Say(language, Msg::kNotANumber, {Shown(language, text)});
        }
        // The text is known to be a number by now, so 98.55 is reported for its decimals and not
        // as something that is no number.
        const std::optional<long long> tenths = ParseTenths(text);
        if (!tenths) {
          return Say(language, Msg::kFrequencyDecimals, {text});
        }
        // Both limits are allowed: 87.5 gives 875 and passes, 108.1 gives 1081 and fails.
        if (*tenths < kLowestFrequencyTenths || *tenths > kHighestFrequencyTenths) {
          return Say(language, Msg::kFrequencyRange,
                     {text, Tenths(kLowestFrequencyTenths, language),
                      Tenths(kHighestFrequencyTenths, language)});
        }
        return {};
      },
      "");
}

CLI::Validator SlotCheck(Language language, bool off_allowed) {
  return Check(
      [language, off_allowed](std::string& text) -> std::string {
        // Where off is allowed, a plain 0 is accepted as well. Otherwise 0 falls through to the
        // range check and is refused.
        if (off_allowed && (text == "off" || text == "0")) {
          return {};
        }
        const std::optional<long long> value = ParseWhole(text);
        if (!value) {
          return Say(language, off_allowed ? Msg::kNotASlotOrOff : Msg::kNotAWholeNumber,
                     {Shown(language, text)});
        }
        if (*value < 1 || *value > 63) {
          return Say(language, off_allowed ? Msg::kSlotOrOffRange : Msg::kOutOfRange,
                     {text, "1", "63"});
        }
        return {};
      },
      "");
}

CLI::Validator OneOfCheck(Language language, std::vector<std::string> values) {
  // Joined before the lambda takes values by move, since the vector is empty or unspecified after
  // that.
  std::string shown;
  for (const std::string& value : values) {
    shown += (shown.empty() ? "" : ", ") + value;
  }
  return Check(
      [language, values = std::move(values), shown](std::string& text) -> std::string {
        if (std::find(values.begin(), values.end(), text) != values.end()) {
          return {};
        }
        return Say(language, Msg::kNotOneOf, {Shown(language, text), shown});
      },
      "");
}

CLI::Validator StorableNameCheck(Language language) {
  return Check(
      [language](std::string& text) -> std::string {
        // NUL is passed as the substitute for characters that Windows-1252 lacks, so a NUL in the
        // result means the name cannot be stored. The converted text serves this test alone.
        const std::string stored = kt_text::Windows1252FromUtf8(text, '\0');
        if (stored.find('\0') != std::string::npos) {
          return Say(language, Msg::kNameNotStorable, {Shown(language, text)});
        }
        return {};
      },
      "");
}

}  // namespace cli
