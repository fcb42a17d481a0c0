/*
 * Turns the TOML text of a sequence description into a checked SequenceDescription or a single
 * structured error. ParseDescription first has ParseTomlText check the nesting and parse, then
 * passes the table to ReadDescriptionTable, which can also be called with a table parsed
 * elsewhere. Below that, ReadTopLevel sends each key to a reader for its type. Readers report the
 * first bad value by throwing ValueFault, and ReadDescriptionTable is the one place where it is
 * caught and becomes a DescriptionError.
 */
#include "rds/description_file.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <utility>
#include <vector>

#include "description_applications.h"
#include "description_table.h"
#include "description_values.h"
#include "rds/alternative_frequency.h"
#include "rds/charset.h"
#include "rds/group_encoders.h"
#include "rds/programme_type.h"
#include "toml_depth.h"

namespace rds {
namespace {

// The upper limit for every count in the schedule table.
constexpr int kMaxRepeats = 16;

using description::Argument;
using description::AsTable;
using description::Fail;
using description::KeyPath;
using description::Quoted;
using description::ReadAf;
using description::ReadBool;
using description::ReadCode;
using description::ReadInteger;
using description::ReadText;
using description::ValueFault;
using description::ValueText;

// Names are padded with spaces to eight codes, so "ROCK" is stored with four spaces after it. The
// function of the same name in description:: picks from a list of names and is left out of the
// using declarations above.
std::string ReadName(const toml::node& node, const std::string& key) {
  std::string codes = ReadText(node, key, 8);
  codes.resize(8, ' ');
  return codes;
}

// Accepts both a bare TOML date-time and a string. Either way the time must pass a conversion that
// can refuse it, and a refusal is reported as kNotLocalTime.
ClockTime ReadClock(const toml::node& node, const std::string& key) {
  if (const auto* dt = node.as_date_time()) {
    const toml::date_time& v = dt->get();
    // The offset is needed to place the local time against UTC. Seconds are refused instead of
    // dropped, because only hour and minute are passed on below.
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

// Combines the named flags with OR, so order and repeated names make no difference, and an empty
// list gives 0.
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
    // An item that is not a string is treated as an unknown name, so one test below covers both.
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
  // Fail does not return, so no value is needed after it.
  Fail(key, DescriptionFault::kExpectedMusic, {ValueText(node)});
}

// Only `pi` is required; other keys left out keep the defaults of OtherNetworkDescription.
// `prefix` is the path of this table, such as eon[2], and goes in front of each key in messages.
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
      // Names not handled above go to description_applications.cpp; only if that does not know
      // them either is the key reported as unknown.
      on.pty = static_cast<std::uint8_t>(ReadInteger(node, key, 0, kMaxPty));
    } else if (!description::ReadOtherNetworkExtra(name, node, key, on)) {
      Fail(prefix, DescriptionFault::kUnknownKeyNamed,
           {Quoted(name),
            "pi, ps, af, tp, ta, pty, " + std::string(description::kOtherNetworkExtraKeys)});
    }
  }
  if (!has_pi) {
    Fail(KeyPath(prefix, "pi"), DescriptionFault::kMissingEonPi);
  }
  return on;
}

Schedule ReadSchedule(const toml::table& table) {
  Schedule schedule;
  // Maps each key to the member it sets. The pointers refer to the local `schedule`, so they are
  // valid only within this function. A new count needs an entry here and its name in the message
  // below.
  const std::array<std::pair<std::string_view, int*>, 11> fields{{
      {"ps", &schedule.ps},
      {"rt", &schedule.rt},
      {"ptyn", &schedule.ptyn},
      {"ecc", &schedule.ecc},
      {"eon", &schedule.eon},
      {"ct", &schedule.ct},
      {"oda", &schedule.oda},
      {"rtplus", &schedule.rtplus},
      {"ert", &schedule.ert},
      {"long_ps", &schedule.long_ps},
      {"tmc", &schedule.tmc},
  }};
  // Only keys that are present are written; the rest keep the defaults of Schedule.
  for (const auto& [k, node] : table) {
    const std::string_view name = k.str();
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [name](const auto& f) { return f.first == name; });
    if (field == fields.end()) {
      Fail("schedule", DescriptionFault::kUnknownKeyNamed,
           {Quoted(k.str()),
            std::string("ps, rt, ptyn, ecc, eon, ct, oda, rtplus, ert, long_ps, tmc")});
    }
    // A pass carries the whole PS and every announcement at least once.
    const int low = k.str() == "ps" || k.str() == "oda" ? 1 : 0;
    *field->second =
        static_cast<int>(ReadInteger(node, "schedule." + std::string(k.str()), low, kMaxRepeats));
  }
  return schedule;
}

// Keys are read independently of one another, in whatever order the table yields them, and the
// rules that connect them are checked at the end.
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
        // Entries are numbered from 1 in messages, so the first one is eon[1].
        const std::string prefix = "eon[" + std::to_string(i + 1) + "]";
        d.eon.push_back(ReadOtherNetwork(AsTable(*list->get(i), prefix), prefix));
      }
    } else if (key == "schedule") {
      d.schedule = ReadSchedule(AsTable(node, key));
    } else if (!description::ReadApplicationKey(key, node, d)) {
      Fail(key, DescriptionFault::kUnknownKey,
           {"pi, pty, tp, ta, ms, di, ps, rt, af, ct, ptyn, ecc, eon, schedule, " +
            std::string(description::kApplicationKeys)});
    }
  }
  if (!has_pi) {
    Fail("pi", DescriptionFault::kMissingPi);
  }
  // Has to come after the loop, since it compares keys such as rtplus and rt that may not both
  // have been read earlier.
  description::CheckApplications(d);
}

}  // namespace

// If parsing fails, the result carries only the error and no value is read.
DescriptionResult ParseDescription(std::string_view toml_text, std::string_view source_name) {
  DescriptionResult result;
  toml::table root;
  if (!ParseTomlText(toml_text, source_name, root, result.error)) {
    return result;
  }
  return ReadDescriptionTable(root, "");
}

bool ParseTomlText(std::string_view toml_text, std::string_view source_name, toml::table& root,
                   DescriptionError& error) {
  // The nesting is checked on the raw text before the parser sees it, so text nested too deeply is
  // refused with the line where it happens and is never parsed.
  if (const std::optional<std::size_t> line = FirstOverDeepLine(toml_text)) {
    error.kind = DescriptionError::Kind::kTooDeep;
    error.line = *line;
    error.depth = kMaxTomlDepth;
    return false;
  }
  try {
    // If parse throws, the assignment does not take place and `root` keeps what it held.
    root = toml::parse(toml_text, source_name);
  } catch (const toml::parse_error& e) {
    const toml::source_position& at = e.source().begin;
    error.kind = DescriptionError::Kind::kSyntax;
    error.line = at.line;
    error.column = at.column;
    error.syntax = std::string(e.description());
    return false;
  }
  return true;
}

// `key_prefix` is put in front of the key in an error, so that a table inside a larger document is
// reported by its full path; for a whole description it is empty.
DescriptionResult ReadDescriptionTable(const toml::table& root, std::string_view key_prefix) {
  DescriptionResult result;
  try {
    // Filled locally and moved into the result only after every check has passed, so a half-read
    // description never reaches the caller.
    SequenceDescription d;
    ReadTopLevel(root, d);
    result.description = std::move(d);
  } catch (ValueFault& e) {
    DescriptionError& error = result.error;
    error.kind = DescriptionError::Kind::kValue;
    error.key = std::string(key_prefix) + e.key;
    error.fault = e.id;
    error.arguments = std::move(e.arguments);
  }
  return result;
}

}  // namespace rds
