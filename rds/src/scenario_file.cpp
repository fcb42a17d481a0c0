#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "description_table.h"
#include "kt_text/windows1252.h"
#include "rds/scenario.h"
#include "rds/scenario_messages.h"
#include "rds/sequence_description.h"

namespace rds {
namespace {

// Keys of a phase that say how it runs; every other key is the description's.
constexpr std::string_view kNameKey = "name";
constexpr std::string_view kTimesKey = "times";
constexpr std::string_view kSecondsKey = "seconds";
constexpr std::string_view kPhaseKey = "phase";

// The first fault, carried out of the nested readers.
struct ScenarioError {
  std::string text;          // "<key>: what is wrong"
  bool with_source = false;  // the text begins with "<source>: " already
};

[[noreturn]] void Fail(const std::string& key, std::string text) {
  throw ScenarioError{key + ": " + std::move(text)};
}

std::string Shown(SeqLanguage language, const toml::node& node) {
  std::ostringstream out;
  if (const auto* text = node.as_string()) {
    return ShownInput(language, text->get(), true);
  }
  node.visit([&out](const auto& value) { out << value; });
  return ShownInput(language, out.str());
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

// "key = value" for every value the phase sets, nested tables as dotted keys.
void ListChanges(const toml::table& table, const std::string& prefix, SeqLanguage language,
                 std::vector<std::string>& out) {
  for (const auto& [key, node] : table) {
    const std::string name = prefix + std::string(key.str());
    if (const auto* inner = node.as_table()) {
      ListChanges(*inner, name + ".", language, out);
    } else {
      out.push_back(ShownInput(language, name) + " = " + Shown(language, node));
    }
  }
}

std::string ReadPhaseName(const toml::node& node, const std::string& key, SeqLanguage language) {
  const auto* text = node.as_string();
  bool fits = text != nullptr;
  if (fits) {
    const std::string& utf8 = text->get();
    const std::string bytes = kt_text::Windows1252FromUtf8(utf8);
    fits = bytes.size() <= 8 && kt_text::Utf8FromWindows1252(bytes) == utf8 &&
           std::none_of(bytes.begin(), bytes.end(),
                        [](char c) {
                          const auto byte = static_cast<unsigned char>(c);
                          return byte < 0x20 || byte == 0x7F;
                        }) &&
           (bytes.empty() || bytes.back() != ' ');
  }
  if (!fits) {
    Fail(key, ScenarioSay(language, ScenarioMsg::kBadName, {Shown(language, node)}));
  }
  return text->get();
}

int ReadTimes(const toml::node& node, const std::string& key, SeqLanguage language) {
  const auto* value = node.as_integer();
  if (value == nullptr) {
    Fail(key, SeqSay(language, SeqMsg::kExpectedInteger,
                     {"0", std::to_string(kMaxPhaseTimes), Shown(language, node)}));
  }
  if (value->get() < 0 || value->get() > kMaxPhaseTimes) {
    Fail(key, SeqSay(language, SeqMsg::kOutOfRange,
                     {std::to_string(value->get()), "0", std::to_string(kMaxPhaseTimes)}));
  }
  return static_cast<int>(value->get());
}

double ReadSeconds(const toml::node& node, const std::string& key, SeqLanguage language) {
  double seconds = -1.0;
  if (const auto* f = node.as_floating_point()) {
    seconds = f->get();
  } else if (const auto* i = node.as_integer()) {
    seconds = static_cast<double>(i->get());
  }
  if (!(seconds > 0.0 && seconds <= kMaxPhaseSeconds)) {
    Fail(key,
         ScenarioSay(language, ScenarioMsg::kExpectedSeconds, {"86400", Shown(language, node)}));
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

ScenarioPhase ReadPhase(const toml::table& base, const toml::table& table, std::size_t number,
                        bool last, std::string_view source_name, SeqLanguage language,
                        SequenceDescription& before) {
  const std::string prefix = "phase[" + std::to_string(number) + "]";
  ScenarioPhase phase;
  phase.name = "PHASE" + std::to_string(number);
  toml::table own = table;
  std::optional<int> times;
  if (const toml::node* name = own.get(kNameKey)) {
    phase.name = ReadPhaseName(*name, prefix + ".name", language);
    own.erase(kNameKey);
  }
  if (const toml::node* node = own.get(kTimesKey)) {
    times = ReadTimes(*node, prefix + ".times", language);
    if (*times == 0 && !last) {
      Fail(prefix + ".times", ScenarioSay(language, ScenarioMsg::kEndlessNotLast));
    }
    own.erase(kTimesKey);
  }
  if (const toml::node* node = own.get(kSecondsKey)) {
    if (times) {
      Fail(prefix, ScenarioSay(language, ScenarioMsg::kBothDurations));
    }
    phase.asked_seconds = ReadSeconds(*node, prefix + ".seconds", language);
    own.erase(kSecondsKey);
  }
  if (!times && !phase.asked_seconds) {
    Fail(prefix, ScenarioSay(language, ScenarioMsg::kNoDuration));
  }
  ListChanges(own, "", language, phase.changes);
  toml::table merged = base;
  Overlay(merged, own);
  DescriptionResult read = ReadDescriptionTable(merged, source_name, prefix + ".", language);
  if (!read.description) {
    throw ScenarioError{std::move(read.error), true};
  }
  SequenceDescription& d = *read.description;
  // A receiver clears its radiotext when the A/B flag changes: a new text toggles it.
  d.rt_ab = d.rt != before.rt ? !before.rt_ab : before.rt_ab;
  std::vector<Group> pass = BuildPass(d);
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

Scenario ReadScenario(const toml::table& root, std::string_view source_name, SeqLanguage language) {
  const toml::node* phases_node = root.get(kPhaseKey);
  const toml::array* phases = phases_node != nullptr ? phases_node->as_array() : nullptr;
  if (phases_node != nullptr && (phases == nullptr || !phases->is_array_of_tables())) {
    Fail(std::string(kPhaseKey),
         ScenarioSay(language, ScenarioMsg::kExpectedPhaseTables, {Shown(language, *phases_node)}));
  }
  toml::table base = root;
  base.erase(kPhaseKey);
  // The top level must stand as a description of its own.
  DescriptionResult top = ReadDescriptionTable(base, source_name, "", language);
  if (!top.description) {
    throw ScenarioError{std::move(top.error), true};
  }
  if (phases == nullptr || phases->empty()) {
    Fail(std::string(kPhaseKey), ScenarioSay(language, ScenarioMsg::kNoPhases));
  }
  Scenario scenario;
  SequenceDescription& before = *top.description;  // the phase before the next one
  for (std::size_t i = 0; i < phases->size(); ++i) {
    scenario.phases.push_back(ReadPhase(base, *phases->get(i)->as_table(), i + 1,
                                        i + 1 == phases->size(), source_name, language, before));
  }
  return scenario;
}

}  // namespace

double ScenarioPhase::Seconds() const {
  return static_cast<double>(groups.size()) * kGroupSeconds * (times > 0 ? times : 1);
}

ScenarioResult ParseScenario(std::string_view toml_text, std::string_view source_name,
                             SeqLanguage language) {
  ScenarioResult result;
  toml::table root;
  if (!ParseTomlText(toml_text, source_name, language, root, result.error)) {
    return result;
  }
  try {
    result.scenario = ReadScenario(root, source_name, language);
  } catch (const ScenarioError& e) {
    result.error = e.with_source ? e.text : std::string(source_name) + ": " + e.text;
  }
  return result;
}

}  // namespace rds
