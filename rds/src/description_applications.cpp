/*
 * Reads the application keys of a description from parsed TOML into the plain structures that the
 * group builders use. ReadApplicationKey and ReadOtherNetworkExtra choose a reader by key name,
 * and each reader walks its table, checks every value against its range and rejects unknown keys.
 * A bad value goes to Fail, which leaves by exception, so code after a failed check can rely on
 * the value. Rules that span several keys wait for CheckApplications, which must run after all
 * keys have been read.
 */
#include "description_applications.h"

#include <algorithm>
#include <map>
#include <optional>

#include "description_values.h"
#include "kt_text/utf8.h"
#include "rds/charset.h"
#include "rds/long_texts.h"
#include "rds/open_data.h"
#include "rds/rt_plus.h"

namespace rds::description {
namespace {

constexpr std::size_t kMaxOda = 16;
constexpr std::size_t kMaxRtPlusTags = 8;
// Both ends of the range count, hence the + 1.
constexpr std::size_t kMaxMappedPerFrequency = kEonMappedLast - kEonMappedFirst + 1;
constexpr std::size_t kMaxMapped = 100;
// These two lists are only shown in messages. The test itself is in ReadGroupCode and must agree
// with them.
constexpr const char* kOdaGroups = "none, 5A to 9A, 11A to 13A, 3B to 9B, 11B to 13B";
constexpr const char* kTypeAGroups = "5A, 6A, 7A, 8A, 9A, 11A, 12A, 13A";

// List positions are counted from 1 in messages: index 0 of "oda" is oda[1].
std::string Entry(const std::string& key, std::size_t index) {
  return key + "[" + std::to_string(index + 1) + "]";
}

// The reference points into the parsed document and is valid only as long as that is.
const toml::array& AsList(const toml::node& node, const std::string& key) {
  const auto* list = node.as_array();
  if (list == nullptr) {
    Fail(key, DescriptionFault::kExpectedTable, {ValueText(node)});
  }
  return *list;
}

// A count equal to the limit still passes.
void CheckCount(std::size_t count, std::size_t limit, const std::string& key) {
  if (count > limit) {
    Fail(key, DescriptionFault::kTooManyEntries, {std::to_string(count), std::to_string(limit)});
  }
}

// A group type that an application may use; only the type A ones when `type_a`.
unsigned ReadGroupCode(const toml::node& node, const std::string& key, bool type_a) {
  const char* allowed = type_a ? kTypeAGroups : kOdaGroups;
  const auto* text = node.as_string();
  // A value that is not a string ends up as an empty code, and so fails with the same message as
  // an unknown name.
  const std::optional<unsigned> code =
      text == nullptr ? std::nullopt : GroupCodeFromName(text->get());
  // The code must exist before it is read, so that test stands first. The lowest bit of a code
  // marks type B, which is why an odd code is refused when `type_a` is set; "none" is refused
  // there too, as RT+ and eRT need a group to travel in.
  if (!code || !GroupCodeCarriesOda(*code) ||
      (type_a && (*code == kOdaNoGroup || (*code & 1U) != 0))) {
    Fail(key, DescriptionFault::kNotGroupType, {ValueText(node), std::string(allowed)});
  }
  return *code;
}

ProgrammeItem ReadPin(const toml::node& node, const std::string& key) {
  // Keys left out keep these values, so an empty table means day 1 at 0:00.
  ProgrammeItem pin{1, 0, 0};
  for (const auto& [k, value] : AsTable(node, key)) {
    const std::string_view name = k.str();
    const std::string path = KeyPath(key, name);
    if (name == "day") {
      pin.day = static_cast<unsigned>(ReadInteger(value, path, 1, 31));
    } else if (name == "hour") {
      pin.hour = static_cast<unsigned>(ReadInteger(value, path, 0, 23));
    } else if (name == "minute") {
      pin.minute = static_cast<unsigned>(ReadInteger(value, path, 0, 59));
    } else {
      Fail(key, DescriptionFault::kUnknownKeyNamed,
           {Quoted(name), std::string("day, hour, minute")});
    }
  }
  return pin;
}

OdaAnnouncement ReadOda(const toml::table& table, const std::string& key) {
  OdaAnnouncement a;
  // The AID has no usable default, and a table without one would otherwise look complete; the
  // other two keys may be left out.
  bool has_aid = false;
  for (const auto& [k, value] : table) {
    const std::string_view name = k.str();
    const std::string path = KeyPath(key, name);
    if (name == "aid") {
      a.aid = static_cast<std::uint16_t>(ReadCode(value, path, 4, "4BD7"));
      has_aid = true;
    } else if (name == "group") {
      a.group_code = ReadGroupCode(value, path, false);
    } else if (name == "message") {
      a.message = static_cast<std::uint16_t>(ReadCode(value, path, 4, "0000"));
    } else {
      Fail(key, DescriptionFault::kUnknownKeyNamed,
           {Quoted(name), std::string("aid, group, message")});
    }
  }
  if (!has_aid) {
    Fail(KeyPath(key, "aid"), DescriptionFault::kMissingAid);
  }
  return a;
}

RtPlusTag ReadTag(const toml::table& table, const std::string& key) {
  RtPlusTag tag;
  for (const auto& [k, value] : table) {
    const std::string_view name = k.str();
    const std::string path = KeyPath(key, name);
    if (name == "type") {
      const auto* text = value.as_string();
      // A type can be given by name or by number. The name is tried first; an unknown name is not
      // an integer either and so reaches the Fail below.
      const std::optional<unsigned> type =
          text != nullptr ? RtPlusTypeFromName(text->get()) : std::nullopt;
      if (type) {
        tag.type = *type;
      } else if (value.is_integer()) {
        tag.type = static_cast<unsigned>(ReadInteger(value, path, 0, kRtPlusMaxType));
      } else {
        Fail(path, DescriptionFault::kNotRtPlusType, {ValueText(value)});
      }
    } else if (name == "start") {
      // Start and length are checked here only one by one. Whether the tag lies within the
      // radiotext depends on another key and is checked in CheckApplications.
      tag.start = static_cast<unsigned>(ReadInteger(value, path, 0, 63));
    } else if (name == "length") {
      tag.length = static_cast<unsigned>(ReadInteger(value, path, 1, kRtPlusMaxLength1));
    } else {
      Fail(key, DescriptionFault::kUnknownKeyNamed,
           {Quoted(name), std::string("type, start, length")});
    }
  }
  return tag;
}

RtPlusDescription ReadRtPlus(const toml::node& node, const std::string& key) {
  RtPlusDescription r;
  for (const auto& [k, value] : AsTable(node, key)) {
    const std::string_view name = k.str();
    const std::string path = KeyPath(key, name);
    if (name == "group") {
      r.group_code = ReadGroupCode(value, path, true);
    } else if (name == "running") {
      r.running = ReadBool(value, path);
    } else if (name == "toggle") {
      r.toggle = ReadBool(value, path);
    } else if (name == "tag") {
      const toml::array& list = AsList(value, path);
      CheckCount(list.size(), kMaxRtPlusTags, path);
      for (std::size_t i = 0; i < list.size(); ++i) {
        r.tags.push_back(ReadTag(AsTable(*list.get(i), Entry(path, i)), Entry(path, i)));
      }
    } else {
      Fail(key, DescriptionFault::kUnknownKeyNamed,
           {Quoted(name), std::string("group, running, toggle, tag")});
    }
  }
  // Two tags share a group, and only one of them can be longer than 32 characters.
  for (std::size_t i = 0; i + 1 < r.tags.size(); i += 2) {
    if (r.tags[i].length > kRtPlusMaxLength2 && r.tags[i + 1].length > kRtPlusMaxLength2) {
      // The message names the second tag of the pair: i = 0 gives tag[2].
      Fail(KeyPath(key, Entry("tag", i + 1)), DescriptionFault::kTagsTooLong,
           {std::to_string(r.tags[i].length), std::to_string(r.tags[i + 1].length)});
    }
  }
  return r;
}

ErtDescription ReadErt(const toml::node& node, const std::string& key) {
  ErtDescription e;
  for (const auto& [k, value] : AsTable(node, key)) {
    const std::string_view name = k.str();
    const std::string path = KeyPath(key, name);
    if (name == "text") {
      e.text = ReadUtf8Text(value, path, kErtBytes);
    } else if (name == "group") {
      e.group_code = ReadGroupCode(value, path, true);
    } else if (name == "direction") {
      // ReadName returns the position in the list, so 1 stands for "rtl"; changing the order of
      // the names would reverse the direction.
      e.right_to_left = ReadName(value, path, {"ltr", "rtl"}) == 1;
    } else {
      Fail(key, DescriptionFault::kUnknownKeyNamed,
           {Quoted(name), std::string("text, group, direction")});
    }
  }
  return e;
}

Linkage ReadLinkage(const toml::node& node, const std::string& key) {
  Linkage l;
  for (const auto& [k, value] : AsTable(node, key)) {
    const std::string_view name = k.str();
    const std::string path = KeyPath(key, name);
    if (name == "lsn") {
      l.lsn = static_cast<unsigned>(ReadInteger(value, path, 0, 0xFFF));
    } else if (name == "la") {
      l.la = ReadBool(value, path);
    } else if (name == "eg") {
      l.eg = ReadBool(value, path);
    } else if (name == "ils") {
      l.ils = ReadBool(value, path);
    } else {
      Fail(key, DescriptionFault::kUnknownKeyNamed,
           {Quoted(name), std::string("lsn, la, eg, ils")});
    }
  }
  return l;
}

// Each item is a pair of frequencies, kept as codes in the order given. The whole list is limited
// first, then the number of pairs that share a first frequency. Faults are reported under the key
// of the list, with the offending value in the message.
std::vector<std::array<std::uint8_t, 2>> ReadMapped(const toml::node& node,
                                                    const std::string& key) {
  const auto* list = node.as_array();
  if (list == nullptr) {
    Fail(key, DescriptionFault::kExpectedPair, {ValueText(node)});
  }
  CheckCount(list->size(), kMaxMapped, key);
  std::vector<std::array<std::uint8_t, 2>> mapped;
  for (const toml::node& item : *list) {
    const auto* pair = item.as_array();
    if (pair == nullptr || pair->size() != 2) {
      Fail(key, DescriptionFault::kExpectedPair, {ValueText(item)});
    }
    const std::array<std::uint8_t, 2> codes{ReadFrequency(*pair->get(0), key),
                                            ReadFrequency(*pair->get(1), key)};
    // Counts the pairs already accepted with this first frequency. The test comes before
    // push_back, so exactly kMaxMappedPerFrequency of them can be stored.
    const auto same = std::count_if(mapped.begin(), mapped.end(),
                                    [&](const auto& m) { return m[0] == codes[0]; });
    if (static_cast<std::size_t>(same) >= kMaxMappedPerFrequency) {
      Fail(key, DescriptionFault::kTooManyMapped,
           {ValueText(*pair->get(0)), std::to_string(kMaxMappedPerFrequency)});
    }
    mapped.push_back(codes);
  }
  return mapped;
}

}  // namespace

// Characters are checked before the length, so a text with both faults is reported for its
// characters. The limit counts bytes and not characters: an é takes two of them.
std::string ReadUtf8Text(const toml::node& node, const std::string& key, std::size_t limit) {
  const std::string& text = ReadString(node, key);
  std::size_t pos = 0;
  while (pos < text.size()) {
    // NextCodePoint moves `pos` on past the character it returns, which is what ends the loop.
    const std::optional<char32_t> c = kt_text::NextCodePoint(text, pos);
    if (!c) {
      Fail(key, DescriptionFault::kBadUtf8);
    }
    // Refuses the control characters below 0x20, 0x7F, and 0x80 to 0x9F; line breaks are among
    // them.
    if (*c < 0x20 || *c == 0x7F || (*c >= 0x80 && *c < 0xA0)) {
      Fail(key, DescriptionFault::kControlInText, {CodePointName(*c), Quoted(text)});
    }
  }
  if (text.size() > limit) {
    Fail(key, DescriptionFault::kTooManyBytes,
         {Quoted(text), std::to_string(text.size()), std::to_string(limit)});
  }
  return text;
}

std::size_t ReadName(const toml::node& node, const std::string& key,
                     std::initializer_list<std::string_view> names) {
  const auto* text = node.as_string();
  // A value that is not a string is treated as a name not found, so both cases share one message.
  const auto* found =
      text == nullptr ? names.end() : std::find(names.begin(), names.end(), text->get());
  if (found == names.end()) {
    // Builds the list of choices for the message, quoted and separated by commas: "ltr", "rtl".
    std::string allowed;
    for (const std::string_view name : names) {
      allowed += (allowed.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    }
    Fail(key, DescriptionFault::kExpectedOneOf, {allowed, ValueText(node)});
  }
  return static_cast<std::size_t>(found - names.begin());
}

// The names tested here must match kApplicationKeys, which callers print as the known keys. False
// means only that the name is not known here; a known name with a bad value leaves through Fail
// instead.
bool ReadApplicationKey(std::string_view name, const toml::node& node, SequenceDescription& d) {
  const std::string key(name);
  if (name == "pin") {
    d.pin = ReadPin(node, key);
  } else if (name == "long_ps") {
    d.long_ps = ReadUtf8Text(node, key, kLongPsBytes);
  } else if (name == "oda") {
    const toml::array& list = AsList(node, key);
    CheckCount(list.size(), kMaxOda, key);
    for (std::size_t i = 0; i < list.size(); ++i) {
      d.oda.push_back(ReadOda(AsTable(*list.get(i), Entry(key, i)), Entry(key, i)));
    }
  } else if (name == "rtplus") {
    d.rt_plus = ReadRtPlus(node, key);
  } else if (name == "ert") {
    d.ert = ReadErt(node, key);
  } else if (name == "tmc") {
    d.tmc = ReadTmc(node, key);
  } else {
    return false;
  }
  return true;
}

// Here `key` is the full path for messages, while `name` alone selects the reader. The names must
// match kOtherNetworkExtraKeys.
bool ReadOtherNetworkExtra(std::string_view name, const toml::node& node, const std::string& key,
                           OtherNetworkDescription& on) {
  if (name == "mapped") {
    on.mapped = ReadMapped(node, key);
  } else if (name == "linkage") {
    on.linkage = ReadLinkage(node, key);
  } else if (name == "pin") {
    on.pin = ReadPin(node, key);
  } else if (name == "ta_switch") {
    on.ta_switch = ReadBool(node, key);
  } else {
    return false;
  }
  return true;
}

void CheckApplications(const SequenceDescription& d) {
  if (d.rt_plus) {
    if (!d.rt) {
      Fail("rtplus", DescriptionFault::kNeedsRadiotext);
    }
    for (std::size_t i = 0; i < d.rt_plus->tags.size(); ++i) {
      const RtPlusTag& tag = d.rt_plus->tags[i];
      // The end of a tag may touch the end of the text: with 20 codes, start 15 and length 5 pass,
      // but length 6 makes 21 and fails.
      if (tag.start + tag.length > d.rt->size()) {
        Fail(Entry("rtplus.tag", i), DescriptionFault::kTagBeyondText,
             {std::to_string(tag.start), std::to_string(tag.length), std::to_string(d.rt->size())});
      }
    }
  }
  // Every group type carries one application at most.
  std::map<unsigned, std::string> taken;
  // Claims a group type for a key, or fails and names the key that already has it. kOdaNoGroup is
  // not a real group type, so several entries may use it.
  const auto take = [&taken](unsigned code, const std::string& key) {
    if (code == kOdaNoGroup) {
      return;
    }
    const auto [at, inserted] = taken.emplace(code, key);
    if (!inserted) {
      Fail(key, DescriptionFault::kGroupTypeTaken, {GroupCodeName(code), at->second});
    }
  };
  // TMC is fixed to 8A and claims it first, so an eRT table set to 8A is reported at ert.group as
  // taken by tmc. The [[oda]] entries come last and are blamed for a clash with any of the others.
  // Groups left at their defaults are claimed as well.
  if (d.tmc) {
    take(GroupCode(8, false), "tmc");
  }
  if (d.rt_plus) {
    take(d.rt_plus->group_code, "rtplus.group");
  }
  if (d.ert) {
    take(d.ert->group_code, "ert.group");
  }
  for (std::size_t i = 0; i < d.oda.size(); ++i) {
    take(d.oda[i].group_code, Entry("oda", i) + ".group");
  }
}

}  // namespace rds::description
