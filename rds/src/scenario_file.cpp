#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "description_table.h"
#include "description_values.h"
#include "kt_text/windows1252.h"
#include "rds/scenario.h"
#include "rds/sequence_description.h"

namespace rds {
namespace {

// Keys of a phase that say how it runs; every other key is the description's.
constexpr std::string_view kNameKey = "name";
constexpr std::string_view kTimesKey = "times";
constexpr std::string_view kSecondsKey = "seconds";
constexpr std::string_view kPhaseKey = "phase";

// Thrown inside this file only, to carry the first fault out of the nested readers.
struct ScenarioThrow {
  ScenarioError error;
};

[[noreturn]] void Fail(std::string key, ScenarioFault fault,
                       std::vector<FaultArgument> arguments = {}) {
  ScenarioError error;
  error.fault = fault;
  error.key = std::move(key);
  error.arguments = std::move(arguments);
  throw ScenarioThrow{std::move(error)};
}

[[noreturn]] void FailValue(std::string key, DescriptionFault fault,
                            std::vector<FaultArgument> arguments) {
  ScenarioError error;
  error.description.kind = DescriptionError::Kind::kValue;
  error.description.key = std::move(key);
  error.description.fault = fault;
  error.description.arguments = std::move(arguments);
  throw ScenarioThrow{std::move(error)};
}

[[noreturn]] void FailDescription(DescriptionError description) {
  ScenarioError error;
  error.description = std::move(description);
  throw ScenarioThrow{std::move(error)};
}

// A value written in TOML; a text between double quotes, its quotes and backslashes escaped
// (control characters stay, for the wording to show).
std::string TomlText(const toml::node& node) {
  if (const auto* text = node.as_string()) {
    std::string quoted = "\"";
    for (const char c : text->get()) {
      if (c == '"' || c == '\\') {
        quoted += '\\';
      }
      quoted += c;
    }
    return quoted + "\"";
  }
  std::ostringstream out;
  node.visit([&out](const auto& value) { out << value; });
  return out.str();
}

// Lays `over` onto `base`: tables key by key, anything else replaced.
void Overlay(toml::table& base, const toml::table& over) {
  for (const auto& [key, node] : over) {
    toml::node* below = base.get(key);
    if (const auto* table = node.as_table();
        table != nullptr && below != nullptr && below->is_table()) {
      Overlay(*below->as_table(), *table);
    } else {
      base.insert_or_assign(key, node);
    }
  }
}

// Every value the phase sets, nested tables as dotted keys.
void ListChanges(const toml::table& table, const std::string& prefix,
                 std::vector<PhaseChange>& out) {
  for (const auto& [key, node] : table) {
    const std::string name = prefix + std::string(key.str());
    if (const auto* inner = node.as_table()) {
      ListChanges(*inner, name + ".", out);
    } else {
      out.push_back({name, TomlText(node)});
    }
  }
}

// A slot's name: at most 8 characters of Windows-1252 without control characters, and not
// ending in a blank, which the generator's listing would drop.
bool FitsSlotName(const std::string& utf8) {
  const std::string bytes = kt_text::Windows1252FromUtf8(utf8);
  return bytes.size() <= 8 && kt_text::Utf8FromWindows1252(bytes) == utf8 &&
         std::none_of(bytes.begin(), bytes.end(),
                      [](char c) {
                        const auto byte = static_cast<unsigned char>(c);
                        return byte < 0x20 || byte == 0x7F;
                      }) &&
         (bytes.empty() || bytes.back() != ' ');
}

std::string ReadPhaseName(const toml::node& node, const std::string& key) {
  const auto* text = node.as_string();
  if (text == nullptr || !FitsSlotName(text->get())) {
    Fail(key, ScenarioFault::kBadName, {description::ValueText(node)});
  }
  return text->get();
}

int ReadTimes(const toml::node& node, const std::string& key) {
  const auto* value = node.as_integer();
  if (value == nullptr) {
    FailValue(key, DescriptionFault::kExpectedInteger,
              {std::string("0"), std::to_string(kMaxPhaseTimes), description::ValueText(node)});
  }
  if (value->get() < 0 || value->get() > kMaxPhaseTimes) {
    FailValue(key, DescriptionFault::kOutOfRange,
              {std::to_string(value->get()), std::string("0"), std::to_string(kMaxPhaseTimes)});
  }
  return static_cast<int>(value->get());
}

double ReadSeconds(const toml::node& node, const std::string& key) {
  double seconds = -1.0;
  if (const auto* f = node.as_floating_point()) {
    seconds = f->get();
  } else if (const auto* i = node.as_integer()) {
    seconds = static_cast<double>(i->get());
  }
  if (!(seconds > 0.0 && seconds <= kMaxPhaseSeconds)) {
    Fail(key, ScenarioFault::kExpectedSeconds,
         {std::string("86400"), description::ValueText(node)});
  }
  return seconds;
}

// How often the pass goes into the slot and how often the slot is sent, for `seconds`.
void FitSeconds(ScenarioPhase& phase, double seconds) {
  const double pass = static_cast<double>(phase.pass_groups) * kGroupSeconds;
  const long passes = std::max(1L, std::lround(seconds / pass));
  phase.repeats = static_cast<int>((passes + kMaxPhaseTimes - 1) / kMaxPhaseTimes);
  phase.times =
      static_cast<int>(std::clamp(std::lround(static_cast<double>(passes) / phase.repeats), 1L,
                                  static_cast<long>(kMaxPhaseTimes)));
}

// Phase `number` (from 1) over `base`; `before` is the phase before it (the top level for
// the first) and becomes this one.
ScenarioPhase ReadPhase(const toml::table& base, const toml::table& table, std::size_t number,
                        bool last, SequenceDescription& before) {
  const std::string prefix = "phase[" + std::to_string(number) + "]";
  ScenarioPhase phase;
  phase.name = "PHASE" + std::to_string(number);
  toml::table own = table;
  std::optional<int> times;
  if (const toml::node* name = own.get(kNameKey)) {
    phase.name = ReadPhaseName(*name, prefix + ".name");
    own.erase(kNameKey);
  }
  if (const toml::node* node = own.get(kTimesKey)) {
    times = ReadTimes(*node, prefix + ".times");
    if (*times == 0 && !last) {
      Fail(prefix + ".times", ScenarioFault::kEndlessNotLast);
    }
    own.erase(kTimesKey);
  }
  if (const toml::node* node = own.get(kSecondsKey)) {
    if (times) {
      Fail(prefix, ScenarioFault::kBothDurations);
    }
    phase.asked_seconds = ReadSeconds(*node, prefix + ".seconds");
    own.erase(kSecondsKey);
  }
  if (!times && !phase.asked_seconds) {
    Fail(prefix, ScenarioFault::kNoDuration);
  }
  ListChanges(own, "", phase.changes);
  toml::table merged = base;
  Overlay(merged, own);
  DescriptionResult read = ReadDescriptionTable(merged, prefix + ".");
  if (!read.description) {
    FailDescription(std::move(read.error));
  }
  SequenceDescription& d = *read.description;
  // A receiver clears its radiotext when the A/B flag changes: a new text toggles it.
  d.rt_ab = d.rt != before.rt ? !before.rt_ab : before.rt_ab;
  const std::vector<Group> pass = BuildPass(d);
  before = d;
  phase.pass_groups = pass.size();
  if (times) {
    phase.times = *times;
  } else {
    FitSeconds(phase, *phase.asked_seconds);
  }
  phase.groups.reserve(pass.size() * static_cast<std::size_t>(phase.repeats));
  for (int r = 0; r < phase.repeats; ++r) {
    phase.groups.insert(phase.groups.end(), pass.begin(), pass.end());
  }
  return phase;
}

Scenario ReadScenario(const toml::table& root) {
  const toml::node* phases_node = root.get(kPhaseKey);
  const toml::array* phases = phases_node != nullptr ? phases_node->as_array() : nullptr;
  if (phases_node != nullptr && (phases == nullptr || !phases->is_array_of_tables())) {
    Fail(std::string(kPhaseKey), ScenarioFault::kExpectedPhaseTables,
         {description::ValueText(*phases_node)});
  }
  toml::table base = root;
  base.erase(kPhaseKey);
  // The top level must stand as a description of its own.
  DescriptionResult top = ReadDescriptionTable(base, "");
  if (!top.description) {
    FailDescription(std::move(top.error));
  }
  if (phases == nullptr || phases->empty()) {
    Fail(std::string(kPhaseKey), ScenarioFault::kNoPhases);
  }
  Scenario scenario;
  SequenceDescription& before = *top.description;
  std::size_t groups = 0;
  for (std::size_t i = 0; i < phases->size(); ++i) {
    scenario.phases.push_back(
        ReadPhase(base, *phases->get(i)->as_table(), i + 1, i + 1 == phases->size(), before));
    groups += scenario.phases.back().groups.size();
    if (groups > kMaxScenarioGroups) {
      Fail("phase[" + std::to_string(i + 1) + "]", ScenarioFault::kTooManyGroups,
           {std::to_string(kMaxScenarioGroups)});
    }
  }
  return scenario;
}

}  // namespace

double ScenarioPhase::Seconds() const {
  return static_cast<double>(groups.size()) * kGroupSeconds * (times > 0 ? times : 1);
}

ScenarioResult ParseScenario(std::string_view toml_text, std::string_view source_name) {
  ScenarioResult result;
  toml::table root;
  if (!ParseTomlText(toml_text, source_name, root, result.error.description)) {
    return result;
  }
  try {
    result.scenario = ReadScenario(root);
  } catch (ScenarioThrow& e) {
    result.error = std::move(e.error);
  }
  return result;
}

}  // namespace rds
