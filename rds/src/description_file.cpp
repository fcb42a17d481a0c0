#include "rds/description_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <utility>
#include <vector>

#include "rds/alternative_frequency.h"
#include "rds/charset.h"
#include "rds/group_encoders.h"
#include "rds/programme_type.h"
#include "toml_depth.h"

namespace rds {
namespace {

constexpr int kMaxRepeats = 16;

using Argument = FaultArgument;

// Thrown inside this file only, to carry the first fault out of the nested readers.
struct ValueFault {
  std::string key;
  DescriptionFault id;
  std::vector<Argument> arguments;
};

[[noreturn]] void Fail(const std::string& key, DescriptionFault id,
                       std::vector<Argument> arguments = {}) {
  throw ValueFault{key, id, std::move(arguments)};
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
  const std::int64_t high = (std::int64_t{1} << (4 * digits)) - 1;
  if (node.is_integer()) {
    return ReadInteger(node, key, 0, high);
  }
  const auto* text = node.as_string();
  const std::vector<Argument> wanted{std::to_string(digits), std::string(example),
                                     std::to_string(high), ValueText(node)};
  if (text == nullptr) {
    Fail(key, DescriptionFault::kExpectedCode, wanted);
  }
  std::string_view digits_text = text->get();
  if (digits_text.size() > 2 && digits_text[0] == '0' &&
      (digits_text[1] == 'x' || digits_text[1] == 'X')) {
    digits_text.remove_prefix(2);
  }
  if (digits_text.empty() || digits_text.size() > static_cast<std::size_t>(digits) ||
      !std::all_of(digits_text.begin(), digits_text.end(),
                   [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
    Fail(key, DescriptionFault::kExpectedCode, wanted);
  }
  return std::stoll(std::string(digits_text), nullptr, 16);
}

// RDS codes of a text of at most `limit` characters.
std::string ReadText(const toml::node& node, const std::string& key, std::size_t limit) {
  const auto* value = node.as_string();
  if (value == nullptr) {
    Fail(key, DescriptionFault::kExpectedText, {ValueText(node)});
  }
  const EncodedText encoded = EncodeText(value->get());
  if (encoded.bad_utf8) {
    Fail(key, DescriptionFault::kBadUtf8);
  }
  if (encoded.rejected) {
    const char32_t c = *encoded.rejected;
    const bool printable = c >= 0x20 && c != 0x7F && (c < 0x80 || c >= 0xA0);
    const std::string shown = printable ? "\"" + Utf8Of(c) + "\" " : std::string();
    Fail(key, DescriptionFault::kBadCharacter,
         {shown, CodePointName(c), std::to_string(encoded.characters), Quoted(value->get())});
  }
  if (encoded.codes.size() > limit) {
    Fail(key, DescriptionFault::kTextTooLong,
         {Quoted(value->get()), std::to_string(encoded.codes.size()), std::to_string(limit)});
  }
  return encoded.codes;
}

std::string ReadName(const toml::node& node, const std::string& key) {
  std::string codes = ReadText(node, key, 8);
  codes.resize(8, ' ');
  return codes;
}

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
    double mhz = 0;
    if (const auto* f = item.as_floating_point()) {
      mhz = f->get();
    } else if (const auto* i = item.as_integer()) {
      mhz = static_cast<double>(i->get());
    } else {
      Fail(key, DescriptionFault::kExpectedFrequency, {ValueText(item)});
    }
    const double tenths = mhz * 10;
    if (!std::isfinite(tenths) || std::fabs(tenths - std::round(tenths)) > 1e-6) {
      Fail(key, DescriptionFault::kOffRaster, {ValueText(item)});
    }
    const std::optional<std::uint8_t> code =
        std::fabs(tenths) < 1e6 ? AfCodeFromTenths(static_cast<int>(std::lround(tenths)))
                                : std::nullopt;
    if (!code) {
      Fail(key, DescriptionFault::kOutsideBand, {ValueText(item)});
    }
    if (std::find(codes.begin(), codes.end(), *code) != codes.end()) {
      Fail(key, DescriptionFault::kListedTwice, {ValueText(item)});
    }
    codes.push_back(*code);
  }
  return codes;
}

ClockTime ReadClock(const toml::node& node, const std::string& key) {
  if (const auto* dt = node.as_date_time()) {
    const toml::date_time& v = dt->get();
    if (!v.offset || v.time.second != 0 || v.time.nanosecond != 0) {
      Fail(key, DescriptionFault::kNotLocalTime, {ValueText(node)});
    }
    const std::optional<ClockTime> clock = ClockFromLocal(
        {v.date.year, v.date.month, v.date.day}, v.time.hour, v.time.minute, v.offset->minutes);
    if (!clock) {
      Fail(key, DescriptionFault::kNotLocalTime, {ValueText(node)});
    }
    return *clock;
  }
  const auto* text = node.as_string();
  if (text == nullptr) {
    Fail(key, DescriptionFault::kExpectedLocalTime, {ValueText(node)});
  }
  const std::optional<ClockTime> clock = ParseLocalTime(text->get());
  if (!clock) {
    Fail(key, DescriptionFault::kNotLocalTime, {ValueText(node)});
  }
  return *clock;
}

unsigned ReadDi(const toml::node& node, const std::string& key) {
  static constexpr std::array<std::pair<std::string_view, unsigned>, 4> kNames{{
      {"stereo", kDiStereo},
      {"artificial_head", kDiArtificialHead},
      {"compressed", kDiCompressed},
      {"dynamic_pty", kDiDynamicPty},
  }};
  const auto* list = node.as_array();
  if (list == nullptr) {
    Fail(key, DescriptionFault::kExpectedDiList, {ValueText(node)});
  }
  unsigned di = 0;
  for (const toml::node& item : *list) {
    const auto* name = item.as_string();
    const auto* found = name == nullptr
                            ? kNames.end()
                            : std::find_if(kNames.begin(), kNames.end(), [&](const auto& entry) {
                                return entry.first == name->get();
                              });
    if (found == kNames.end()) {
      Fail(key, DescriptionFault::kNotDiName, {ValueText(item)});
    }
    di |= found->second;
  }
  return di;
}

bool ReadMusic(const toml::node& node, const std::string& key) {
  const auto* text = node.as_string();
  if (text != nullptr && text->get() == "music") {
    return true;
  }
  if (text != nullptr && text->get() == "speech") {
    return false;
  }
  Fail(key, DescriptionFault::kExpectedMusic, {ValueText(node)});
}

const toml::table& AsTable(const toml::node& node, const std::string& key) {
  const auto* table = node.as_table();
  if (table == nullptr) {
    Fail(key, DescriptionFault::kExpectedTable, {ValueText(node)});
  }
  return *table;
}

std::string KeyPath(const std::string& prefix, std::string_view key) {
  return prefix.empty() ? std::string(key) : prefix + "." + std::string(key);
}

OtherNetworkDescription ReadOtherNetwork(const toml::table& table, const std::string& prefix) {
  OtherNetworkDescription on;
  bool has_pi = false;
  for (const auto& [k, node] : table) {
    const std::string_view name = k.str();
    const std::string key = KeyPath(prefix, name);
    if (name == "pi") {
      on.pi = static_cast<std::uint16_t>(ReadCode(node, key, 4, "D3C2"));
      has_pi = true;
    } else if (name == "ps") {
      on.ps = ReadName(node, key);
    } else if (name == "af") {
      on.af = ReadAf(node, key);
    } else if (name == "tp") {
      on.tp = ReadBool(node, key);
    } else if (name == "ta") {
      on.ta = ReadBool(node, key);
    } else if (name == "pty") {
      on.pty = static_cast<std::uint8_t>(ReadInteger(node, key, 0, kMaxPty));
    } else {
      Fail(prefix, DescriptionFault::kUnknownKeyNamed,
           {Quoted(name), std::string("pi, ps, af, tp, ta, pty")});
    }
  }
  if (!has_pi) {
    Fail(KeyPath(prefix, "pi"), DescriptionFault::kMissingEonPi);
  }
  return on;
}

Schedule ReadSchedule(const toml::table& table) {
  Schedule schedule;
  const std::array<std::pair<std::string_view, int*>, 6> fields{{
      {"ps", &schedule.ps},
      {"rt", &schedule.rt},
      {"ptyn", &schedule.ptyn},
      {"ecc", &schedule.ecc},
      {"eon", &schedule.eon},
      {"ct", &schedule.ct},
  }};
  for (const auto& [k, node] : table) {
    const std::string_view name = k.str();
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [name](const auto& f) { return f.first == name; });
    if (field == fields.end()) {
      Fail("schedule", DescriptionFault::kUnknownKeyNamed,
           {Quoted(k.str()), std::string("ps, rt, ptyn, ecc, eon, ct")});
    }
    // A pass carries the whole PS at least once.
    const int low = k.str() == "ps" ? 1 : 0;
    *field->second =
        static_cast<int>(ReadInteger(node, "schedule." + std::string(k.str()), low, kMaxRepeats));
  }
  return schedule;
}

void ReadTopLevel(const toml::table& root, SequenceDescription& d) {
  bool has_pi = false;
  for (const auto& [k, node] : root) {
    const std::string key(k.str());
    if (key == "pi") {
      d.pi = static_cast<std::uint16_t>(ReadCode(node, key, 4, "D3C2"));
      has_pi = true;
    } else if (key == "pty") {
      d.pty = static_cast<std::uint8_t>(ReadInteger(node, key, 0, kMaxPty));
    } else if (key == "tp") {
      d.tp = ReadBool(node, key);
    } else if (key == "ta") {
      d.ta = ReadBool(node, key);
    } else if (key == "ms") {
      d.music = ReadMusic(node, key);
    } else if (key == "di") {
      d.di = ReadDi(node, key);
    } else if (key == "ps") {
      d.ps = ReadName(node, key);
    } else if (key == "rt") {
      d.rt = ReadText(node, key, 64);
    } else if (key == "af") {
      d.af = ReadAf(node, key);
    } else if (key == "ct") {
      d.ct = ReadClock(node, key);
    } else if (key == "ptyn") {
      d.ptyn = ReadName(node, key);
    } else if (key == "ecc") {
      d.ecc = static_cast<std::uint8_t>(ReadCode(node, key, 2, "E0"));
    } else if (key == "eon") {
      const auto* list = node.as_array();
      if (list == nullptr) {
        Fail(key, DescriptionFault::kExpectedEonTables, {ValueText(node)});
      }
      for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string prefix = "eon[" + std::to_string(i + 1) + "]";
        d.eon.push_back(ReadOtherNetwork(AsTable(*list->get(i), prefix), prefix));
      }
    } else if (key == "schedule") {
      d.schedule = ReadSchedule(AsTable(node, key));
    } else {
      Fail(key, DescriptionFault::kUnknownKey,
           {std::string("pi, pty, tp, ta, ms, di, ps, rt, af, ct, ptyn, ecc, eon, schedule")});
    }
  }
  if (!has_pi) {
    Fail("pi", DescriptionFault::kMissingPi);
  }
}

}  // namespace

DescriptionResult ParseDescription(std::string_view toml_text, std::string_view source_name) {
  DescriptionResult result;
  DescriptionError& error = result.error;
  if (const std::optional<std::size_t> line = FirstOverDeepLine(toml_text)) {
    error.kind = DescriptionError::Kind::kTooDeep;
    error.line = *line;
    error.depth = kMaxTomlDepth;
    return result;
  }
  toml::table root;
  try {
    root = toml::parse(toml_text, source_name);
  } catch (const toml::parse_error& e) {
    const toml::source_position& at = e.source().begin;
    error.kind = DescriptionError::Kind::kSyntax;
    error.line = at.line;
    error.column = at.column;
    error.syntax = std::string(e.description());
    return result;
  }
  try {
    SequenceDescription d;
    ReadTopLevel(root, d);
    result.description = std::move(d);
  } catch (ValueFault& e) {
    error.kind = DescriptionError::Kind::kValue;
    error.key = std::move(e.key);
    error.fault = e.id;
    error.arguments = std::move(e.arguments);
  }
  return result;
}

}  // namespace rds
