/*
 * Both entry points cut their text at single blanks and match the resulting views, so the caller's
 * text must outlive the parsing; an upload's name is copied into its header. A command is routed
 * by its field count and keyword to helpers for programs, frequencies and switches, and anything
 * that does not fit comes back as an empty optional. Numbers are checked for form, not range: slot
 * 999999999 parses.
 */
#include "command_parser.h"

#include <algorithm>
#include <vector>

namespace ktsim {

namespace {

// Splits at every blank; two blanks in a row give an empty field.
std::vector<std::string_view> splitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos) {
      // What follows the last blank is stored even when empty, so there is at least one field: ""
      // gives one empty field, "PROG " gives "PROG" and an empty one.
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, blank - start));
    start = blank + 1;
  }
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A plain decimal number: 1 to 9 digits, no sign.
std::optional<int> parseNumber(std::string_view field) {
  // Nine digits reach at most 999999999, which a 32-bit int holds, so the loop below cannot
  // overflow. The empty test is needed because all_of is true for an empty range. Leading zeros
  // pass: "007" is 7.
  if (field.empty() || field.size() > kMaxNumberDigits ||
      !std::all_of(field.begin(), field.end(), isDigit)) {
    return std::nullopt;
  }
  int value = 0;
  for (const char c : field) {
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<Carrier> parseCarrier(char letter) {
  if (letter == 'A') {
    return Carrier::A;
  }
  if (letter == 'B') {
    return Carrier::B;
  }
  return std::nullopt;
}

// "A98.5" sets a frequency, "A" alone selects the carrier. The fraction, when present,
// has exactly one digit.
std::optional<Command> parseFrequency(std::string_view field) {
  if (field.empty()) {
    return std::nullopt;
  }
  const std::optional<Carrier> carrier = parseCarrier(field.front());
  if (!carrier) {
    return std::nullopt;
  }
  if (field.size() == 1) {
    return CarrierCommand{*carrier};
  }
  std::string_view number = field.substr(1);
  int tenth = 0;
  if (const std::size_t point = number.find('.'); point != std::string_view::npos) {
    const std::string_view fraction = number.substr(point + 1);
    if (fraction.size() != 1 || !isDigit(fraction.front())) {
      return std::nullopt;
    }
    tenth = fraction.front() - '0';
    number = number.substr(0, point);
  }
  constexpr std::size_t kMaxMegahertzDigits = 4;
  if (number.size() > kMaxMegahertzDigits) {
    return std::nullopt;
  }
  const std::optional<int> megahertz = parseNumber(number);
  if (!megahertz) {
    return std::nullopt;
  }
  // "A98.5" gives 98 * 10 + 5 = 985 and "A98" gives 980. "A98." fails on its empty fraction, "A.5"
  // on its empty whole part. Four digits keep the result at 99999 or less.
  return FrequencyCommand{*carrier, *megahertz * 10 + tenth};
}

std::optional<Command> parseSwitch(std::string_view keyword, std::string_view value) {
  // Any two-field line with a keyword not handled earlier arrives here, so finding no match is the
  // normal outcome for an unknown command.
  const auto match = std::find_if(kAllSwitches.begin(), kAllSwitches.end(),
                                  [keyword](Switch which) { return switchName(which) == keyword; });
  if (match == kAllSwitches.end() || (value != "0" && value != "1")) {
    return std::nullopt;
  }
  return SwitchCommand{*match, value == "1"};
}

std::optional<Command> parseProgram(const std::vector<std::string_view>& fields) {
  const std::optional<int> slot = parseNumber(fields[1]);
  if (!slot) {
    return std::nullopt;
  }
  if (fields.size() == 2) {
    return SelectCommand{*slot};
  }
  // The field is compared as text, so "PROG 5 00" is refused rather than read as a deletion.
  if (fields.size() == 3 && fields[2] == "0") {
    return DeleteCommand{*slot};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Command> parseCommand(std::string_view line) {
  const std::vector<std::string_view> fields = splitFields(line);
  // This refuses an empty line as well as leading, trailing and doubled blanks, and lets the code
  // below rely on non-empty fields.
  if (std::any_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); })) {
    return std::nullopt;
  }
  const std::string_view keyword = fields.front();
  if (fields.size() == 1) {
    if (keyword == "RESET") {
      return ResetCommand{};
    }
    if (keyword == "FLAGS") {
      return FlagsCommand{};
    }
    if (keyword == "LIST") {
      return ListCommand{};
    }
    return std::nullopt;
  }
  // PROG goes before the two-field check because its delete form has three fields.
  if (keyword == "PROG") {
    return parseProgram(fields);
  }
  if (fields.size() != 2) {
    return std::nullopt;
  }
  if (keyword == "FREQ") {
    return parseFrequency(fields[1]);
  }
  return parseSwitch(keyword, fields[1]);
}

std::optional<UploadHeader> parseUploadHeader(std::string_view text) {
  constexpr std::size_t kHeaderFields = 6;  // PROG, slot, length, times, next, name
  if (text.empty() || text.back() != ' ') {
    return std::nullopt;
  }
  // Just the final blank is cut off. With an empty name the text ends in two blanks, and the one
  // left over still yields the sixth, empty field.
  const std::vector<std::string_view> fields = splitFields(text.substr(0, text.size() - 1));
  if (fields.size() != kHeaderFields || fields[0] != "PROG" || !validProgramName(fields[5])) {
    return std::nullopt;
  }
  std::array<int, 4> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::optional<int> number = parseNumber(fields[i + 1]);
    if (!number) {
      return std::nullopt;
    }
    numbers[i] = *number;
  }
  return UploadHeader{numbers[0], numbers[1], numbers[2], numbers[3], std::string(fields[5])};
}

}  // namespace ktsim
