// Reading the [tmc] table of a description: the system information of the 3A groups and the
// [[tmc.message]] entries.
#include <algorithm>
#include <array>

#include "description_applications.h"
#include "description_values.h"
#include "rds/tmc.h"

namespace rds::description {
namespace {

// Turns the [tmc] table into a TmcDescription. ReadTmc walks the keys, fills the system
// information and passes each message entry to ReadMessage, which uses ReadContent for its label
// and value pairs. The helpers share no state: a key path is passed down and grows at each level,
// so that a fault can say where it arose. Fail throws, so the first fault ends the reading and no
// partly filled description is returned. Checks that involve several keys wait until the loop over
// the table is done.
constexpr std::size_t kMaxMessages = 32;
constexpr unsigned kMaxEvent = 0x7FF;

// The index counts from 0 but the path counts from 1: key "content" with index 0 gives
// "content[1]".
std::string Entry(const std::string& key, std::size_t index) {
  return key + "[" + std::to_string(index + 1) + "]";
}

// ORs the constants of the listed names together, so a name listed twice changes nothing and an
// empty list gives 0.
unsigned ReadScope(const toml::node& node, const std::string& key) {
  static constexpr std::array<std::pair<std::string_view, unsigned>, 4> kNames{{
      {"international", kTmcInternational},
      {"national", kTmcNational},
      {"regional", kTmcRegional},
      {"urban", kTmcUrban},
  }};
  const auto* list = node.as_array();
  if (list == nullptr) {
    Fail(key, DescriptionFault::kExpectedOneOf,
         {std::string("a list of \"international\", \"national\", \"regional\", \"urban\""),
          ValueText(node)});
  }
  unsigned scope = 0;
  for (const toml::node& item : *list) {
    // The result of ReadName is used as an index into kNames, so the names passed here must stay
    // in the same order as that table.
    scope |= kNames[ReadName(item, key, {"international", "national", "regional", "urban"})].second;
  }
  return scope;
}

// Returns the position in kTmcGapGroups, not the number of groups itself: with the entries in the
// order the message gives them, 8 becomes 2.
unsigned ReadGap(const toml::node& node, const std::string& key) {
  const auto* value = node.as_integer();
  // For a node that is not an integer the search is skipped, so `value` is not dereferenced before
  // the check below reports it.
  const auto* found = value == nullptr ? kTmcGapGroups.end()
                                       : std::find(kTmcGapGroups.begin(), kTmcGapGroups.end(),
                                                   static_cast<unsigned>(value->get()));
  if (value == nullptr || value->get() < 0 || found == kTmcGapGroups.end()) {
    Fail(key, DescriptionFault::kExpectedOneOf, {std::string("3, 5, 8, 11"), ValueText(node)});
  }
  return static_cast<unsigned>(found - kTmcGapGroups.begin());
}

// Each entry is a [label, value] pair. The order of the list is kept, and an empty list gives
// empty content.
std::vector<TmcLabel> ReadContent(const toml::node& node, const std::string& key) {
  const auto* list = node.as_array();
  if (list == nullptr) {
    Fail(key, DescriptionFault::kExpectedLabel, {ValueText(node)});
  }
  std::vector<TmcLabel> content;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = Entry(key, i);
    const auto* pair = list->get(i)->as_array();
    if (pair == nullptr || pair->size() != 2) {
      Fail(path, DescriptionFault::kExpectedLabel, {ValueText(*list->get(i))});
    }
    const auto label = static_cast<unsigned>(ReadInteger(*pair->get(0), path, 0, 15));
    // A message has its own key for the duration, so the duration label is refused here together
    // with the reserved one.
    if (label == kTmcDurationLabel || label == kTmcReservedLabel) {
      Fail(path, DescriptionFault::kLabelNotAllowed, {std::to_string(label)});
    }
    // The label sets the width of its value: 5 bits allow 0 to 31, 0 bits allow just 0. The label
    // must have passed its 0 to 15 check before it indexes the table.
    const std::int64_t high = (std::int64_t{1} << kTmcLabelBits[label]) - 1;
    content.push_back({label, static_cast<unsigned>(ReadInteger(*pair->get(1), path, 0, high))});
    // A label alone takes 4 bits, so more pairs than a quarter of the available bits cannot fit.
    // Stopping here bounds the work on a long list; the entries after this point are not checked.
    if (content.size() > kTmcMaxContinuations * kTmcBitsPerContinuation / 4) {
      break;  // too many already: the length check says so
    }
  }
  return content;
}

TmcMessage ReadMessage(const toml::table& table, const std::string& key) {
  TmcMessage m;
  // Presence is tracked apart from the values, because location 0 is a legal value and cannot
  // stand for a missing key.
  bool has_event = false;
  bool has_location = false;
  for (const auto& [k, value] : table) {
    const std::string_view name = k.str();
    const std::string path = KeyPath(key, name);
    if (name == "event") {
      m.event = static_cast<unsigned>(ReadInteger(value, path, 1, kMaxEvent));
      has_event = true;
    } else if (name == "location") {
      m.location = static_cast<unsigned>(ReadInteger(value, path, 0, 0xFFFF));
      has_location = true;
    } else if (name == "extent") {
      m.extent = static_cast<unsigned>(ReadInteger(value, path, 0, 7));
    } else if (name == "direction") {
      m.negative = ReadName(value, path, {"positive", "negative"}) == 1;
    } else if (name == "duration") {
      m.duration = static_cast<unsigned>(ReadInteger(value, path, 0, 7));
    } else if (name == "diversion") {
      m.diversion = ReadBool(value, path);
    } else if (name == "content") {
      m.content = ReadContent(value, path);
    } else {
      Fail(key, DescriptionFault::kUnknownKeyNamed,
           {Quoted(name),
            std::string("event, location, extent, direction, duration, diversion, content")});
    }
  }
  if (!has_event || !has_location) {
    // When both keys are missing, "event" is the one reported.
    const char* missing = has_event ? "location" : "event";
    Fail(KeyPath(key, missing), DescriptionFault::kMissingTmcField, {std::string(missing)});
  }
  // The length depends on the complete message, so it is counted after all keys have been read.
  const unsigned bits = TmcContentBits(m);
  if (bits > kTmcMaxContinuations * kTmcBitsPerContinuation) {
    Fail(KeyPath(key, "content"), DescriptionFault::kContentTooLong,
         {std::to_string(bits), std::to_string(kTmcMaxContinuations * kTmcBitsPerContinuation)});
  }
  return m;
}

}  // namespace

// Keys that are absent leave the defaults of TmcSystem in place, and a table without messages
// gives an empty list.
TmcDescription ReadTmc(const toml::node& node, const std::string& key) {
  TmcDescription tmc;
  TmcSystem& s = tmc.system;
  std::string timing;  // the first timing key, which basic mode does not take
  for (const auto& [k, value] : AsTable(node, key)) {
    const std::string_view name = k.str();
    const std::string path = KeyPath(key, name);
    if (name == "ltn") {
      s.ltn = static_cast<unsigned>(ReadInteger(value, path, 1, 63));
    } else if (name == "sid") {
      s.sid = static_cast<unsigned>(ReadInteger(value, path, 0, 63));
    } else if (name == "afi") {
      s.afi = ReadBool(value, path);
    } else if (name == "mode") {
      s.enhanced = ReadName(value, path, {"basic", "enhanced"}) == 1;
    } else if (name == "scope") {
      s.scope = ReadScope(value, path);
    } else if (name == "gap") {
      s.gap = ReadGap(value, path);
    } else if (name == "ta" || name == "tw" || name == "td") {
      // The conditional below yields the chosen field itself, not a copy, so a single assignment
      // serves all three keys.
      const auto v = static_cast<unsigned>(ReadInteger(value, path, 0, 3));
      (name == "ta" ? s.ta : name == "tw" ? s.tw : s.td) = v;
      timing = timing.empty() ? path : timing;
    } else if (name == "message") {
      const auto* list = value.as_array();
      if (list == nullptr) {
        Fail(path, DescriptionFault::kExpectedTable, {ValueText(value)});
      }
      if (list->size() > kMaxMessages) {
        Fail(path, DescriptionFault::kTooManyEntries,
             {std::to_string(list->size()), std::to_string(kMaxMessages)});
      }
      for (std::size_t i = 0; i < list->size(); ++i) {
        tmc.messages.push_back(ReadMessage(AsTable(*list->get(i), Entry(path, i)), Entry(path, i)));
      }
    } else {
      Fail(key, DescriptionFault::kUnknownKeyNamed,
           {Quoted(name), std::string("ltn, sid, afi, mode, scope, gap, ta, tw, td, message")});
    }
  }
  // This must follow the loop, since s.enhanced is final only when all keys have been read. The
  // fault names the timing key rather than "mode".
  if (!timing.empty() && !s.enhanced) {
    Fail(timing, DescriptionFault::kOnlyEnhanced);
  }
  return tmc;
}

}  // namespace rds::description
