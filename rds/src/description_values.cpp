/*
 * Converts single TOML nodes into checked values: integers, flags, codes, texts and frequencies.
 * Each reader takes the node and its key path, tests the node's type first and its range or
 * content next, and returns just when both hold. Any fault goes through Fail, which throws a
 * ValueFault with the key, the kind of fault and the arguments for its message; ValueText supplies
 * the offending value for many of these. The functions keep no state, so they can be called in any
 * order.
 */
#include "description_values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>

#include "rds/alternative_frequency.h"
#include "rds/charset.h"

namespace rds::description {

// Does not return, and the readers rely on that: after a null check that calls Fail, they
// dereference the pointer without an else branch.
void Fail(const std::string& key, DescriptionFault id, std::vector<Argument> arguments) {
  throw ValueFault{key, id, std::move(arguments)};
}

// Works in tenths of a MHz, so 98.5 becomes 985 and an integer 98 becomes 980, while 98.55 gives
// 985.5 and is off the raster.
std::uint8_t ReadFrequency(const toml::node& item, const std::string& key) {
  double mhz = 0;
  if (const auto* f = item.as_floating_point()) {
    mhz = f->get();
  } else if (const auto* i = item.as_integer()) {
    mhz = static_cast<double>(i->get());
  } else {
    Fail(key, DescriptionFault::kExpectedFrequency, {ValueText(item)});
  }
  const double tenths = mhz * 10;
  // The tolerance absorbs the rounding of decimal fractions in binary. Infinity and NaN are caught
  // here too, before they can reach lround.
  if (!std::isfinite(tenths) || std::fabs(tenths - std::round(tenths)) > 1e-6) {
    Fail(key, DescriptionFault::kOffRaster, {ValueText(item)});
  }
  // A huge finite number can pass the raster check, so the bound keeps the cast to int from
  // overflowing; such a value counts as outside the band.
  const std::optional<std::uint8_t> code =
      std::fabs(tenths) < 1e6 ? AfCodeFromTenths(static_cast<int>(std::lround(tenths)))
                              : std::nullopt;
  if (!code) {
    Fail(key, DescriptionFault::kOutsideBand, {ValueText(item)});
  }
  return *code;
}

// The reference points into the node, so it is valid only as long as the parsed table lives.
const std::string& ReadString(const toml::node& node, const std::string& key) {
  const auto* value = node.as_string();
  if (value == nullptr) {
    Fail(key, DescriptionFault::kExpectedText, {ValueText(node)});
  }
  return value->get();
}

Argument Quoted(std::string_view text) {
  return {std::string(text), true};
}

// The value as the user wrote it, for messages.
Argument ValueText(const toml::node& node) {
  if (const auto* s = node.as_string()) {
    return Quoted(s->get());
  }
  std::ostringstream out;
  if (const auto* a = node.as_array()) {
    out << *a;
  } else if (node.is_table()) {
    return {"a table"};
  } else if (const auto* i = node.as_integer()) {
    out << i->get();
  } else if (const auto* f = node.as_floating_point()) {
    // Six significant digits, as people write frequencies; a whole number keeps its ".0".
    std::ostringstream number;
    number << f->get();
    out << number.str();
    // A point, an exponent or the "n" of "nan" and "inf" means the text needs no suffix: 98.0
    // prints as "98" and becomes "98.0", while 1e+06 stays as it is.
    if (number.str().find_first_of(".eEn") == std::string::npos) {
      out << ".0";
    }
  } else if (const auto* b = node.as_boolean()) {
    out << (b->get() ? "true" : "false");
  } else if (const auto* dt = node.as_date_time()) {
    out << *dt;
  } else {
    out << node.type();
  }
  return {out.str(), false};
}

// Both limits are inclusive. A float is refused even when it is whole, so 5.0 is not taken for 5.
std::int64_t ReadInteger(const toml::node& node, const std::string& key, std::int64_t low,
                         std::int64_t high) {
  const auto* value = node.as_integer();
  if (value == nullptr) {
    Fail(key, DescriptionFault::kExpectedInteger,
         {std::to_string(low), std::to_string(high), ValueText(node)});
  }
  if (value->get() < low || value->get() > high) {
    Fail(key, DescriptionFault::kOutOfRange,
         {std::to_string(value->get()), std::to_string(low), std::to_string(high)});
  }
  return value->get();
}

bool ReadBool(const toml::node& node, const std::string& key) {
  const auto* value = node.as_boolean();
  if (value == nullptr) {
    Fail(key, DescriptionFault::kExpectedBool, {ValueText(node)});
  }
  return value->get();
}

// A code given as hexadecimal digits in a string ("D3C2", also "0xD3C2") or as an integer.
std::int64_t ReadCode(const toml::node& node, const std::string& key, int digits,
                      const char* example) {
  // Four bits per digit: 4 digits give a highest code of 65535. An integer is held to this same
  // limit.
  const std::int64_t high = (std::int64_t{1} << (4 * digits)) - 1;
  if (node.is_integer()) {
    return ReadInteger(node, key, 0, high);
  }
  const auto* text = node.as_string();
  // Built before the null check because both faults below report the same arguments.
  const std::vector<Argument> wanted{std::to_string(digits), std::string(example),
                                     std::to_string(high), ValueText(node)};
  if (text == nullptr) {
    Fail(key, DescriptionFault::kExpectedCode, wanted);
  }
  std::string_view digits_text = text->get();
  // The prefix does not count towards the digits. A bare "0x" is too short to be stripped and then
  // fails on its "x".
  if (digits_text.size() > 2 && digits_text[0] == '0' &&
      (digits_text[1] == 'x' || digits_text[1] == 'X')) {
    digits_text.remove_prefix(2);
  }
  // Fewer digits than `digits` are accepted, so "F" reads as 15. The cast to unsigned char is
  // needed because isxdigit is undefined for negative values.
  if (digits_text.empty() || digits_text.size() > static_cast<std::size_t>(digits) ||
      !std::all_of(digits_text.begin(), digits_text.end(),
                   [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
    Fail(key, DescriptionFault::kExpectedCode, wanted);
  }
  // A string is always read as hexadecimal: "12" gives 18, while the integer 12 stays 12.
  return std::stoll(std::string(digits_text), nullptr, 16);
}

// RDS codes of a text of at most `limit` characters.
std::string ReadText(const toml::node& node, const std::string& key, std::size_t limit) {
  const auto* value = node.as_string();
  if (value == nullptr) {
    Fail(key, DescriptionFault::kExpectedText, {ValueText(node)});
  }
  const EncodedText encoded = EncodeText(value->get());
  // Broken UTF-8 is reported ahead of a character that has no code, and the length is checked
  // last.
  if (encoded.bad_utf8) {
    Fail(key, DescriptionFault::kBadUtf8);
  }
  if (encoded.rejected) {
    const char32_t c = *encoded.rejected;
    // Control characters (below 0x20, 0x7F, and 0x80 to 0x9F) are not put into the message as they
    // are; they appear just by the name from CodePointName.
    const bool printable = c >= 0x20 && c != 0x7F && (c < 0x80 || c >= 0xA0);
    const std::string shown = printable ? "\"" + Utf8Of(c) + "\" " : std::string();
    Fail(key, DescriptionFault::kBadCharacter,
         {shown, CodePointName(c), std::to_string(encoded.characters), Quoted(value->get())});
  }
  // The limit applies to the RDS codes, not to the bytes of the UTF-8 text, which can be more.
  if (encoded.codes.size() > limit) {
    Fail(key, DescriptionFault::kTextTooLong,
         {Quoted(value->get()), std::to_string(encoded.codes.size()), std::to_string(limit)});
  }
  return encoded.codes;
}

// Keeps the order of the list, and an empty list gives no codes. Faults in an entry carry the key
// of the whole list.
std::vector<std::uint8_t> ReadAf(const toml::node& node, const std::string& key) {
  const auto* list = node.as_array();
  if (list == nullptr) {
    Fail(key, DescriptionFault::kExpectedFrequencies, {ValueText(node)});
  }
  if (list->size() > static_cast<std::size_t>(kAfMaxCount)) {
    Fail(key, DescriptionFault::kTooManyFrequencies,
         {std::to_string(list->size()), std::to_string(kAfMaxCount)});
  }
  std::vector<std::uint8_t> codes;
  for (const toml::node& item : *list) {
    const std::uint8_t code = ReadFrequency(item, key);
    // Codes are compared rather than the written values, so 98 and 98.0 count as the same
    // frequency.
    if (std::find(codes.begin(), codes.end(), code) != codes.end()) {
      Fail(key, DescriptionFault::kListedTwice, {ValueText(item)});
    }
    codes.push_back(code);
  }
  return codes;
}

const toml::table& AsTable(const toml::node& node, const std::string& key) {
  const auto* table = node.as_table();
  if (table == nullptr) {
    Fail(key, DescriptionFault::kExpectedTable, {ValueText(node)});
  }
  return *table;
}

// An empty prefix stands for the top level, so no leading dot is written: "" and "ps" give "ps".
std::string KeyPath(const std::string& prefix, std::string_view key) {
  return prefix.empty() ? std::string(key) : prefix + "." + std::string(key);
}

}  // namespace rds::description
