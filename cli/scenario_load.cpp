/*
 * Turns a scenario file into phases placed in slots and supplies the texts, JSON and bytes that
 * the scenario commands share. LoadScenario comes first and reports its own faults; the functions
 * that take its result or one of its phases only read them. In that result the phases and their
 * placements are two vectors matched by index, so entry i of one belongs to entry i of the other.
 * A phase with times 0 runs endlessly, which is why its end and its passes have no number.
 */
#include <cmath>
#include <cstdio>
#include <iostream>

#include "context.h"
#include "rds/group.h"
#include "scenario_commands.h"
#include "whole_file.h"

namespace cli {

namespace {

// Rounds to milliseconds: 12.34567 becomes 12345.67, then 12346, then 12.346.
double Rounded(double seconds) {
  return std::round(seconds * 1000.0) / 1000.0;
}

// "key = value" for each change, as written in TOML.
std::vector<std::string> Changes(const rds::ScenarioPhase& phase) {
  std::vector<std::string> changes;
  for (const rds::PhaseChange& change : phase.changes) {
    changes.push_back(change.key + " = " + change.value);
  }
  return changes;
}

}  // namespace

// Counts each phase's groups once, however often they are repeated on air, because a slot stores
// them once.
std::size_t PlacedScenario::TotalBytes() const {
  std::size_t bytes = 0;
  for (const rds::ScenarioPhase& phase : scenario.phases) {
    bytes += phase.groups.size() * rds::kGroupBytes;
  }
  return bytes;
}

std::string SayScenario(const Context& context, ScenarioMsg id,
                        std::initializer_list<std::string_view> arguments) {
  return Say(context.language, id, arguments);
}

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

std::string PhaseFileName(std::size_t index) {
  char name[32];
  // The number has at least two digits: index 0 gives phase-01.rds, index 99 phase-100.rds.
  std::snprintf(name, sizeof name, "phase-%02zu.rds", index + 1);
  return name;
}

std::optional<PlacedScenario> LoadScenario(Context& context, const ScenarioOptions& options) {
  std::string text;
  std::string error;
  if (!ReadWholeFile(options.file, text, error, context.language)) {
    context.Fail(kExitFile, error);
    return std::nullopt;
  }
  rds::ScenarioResult parsed = rds::ParseScenario(text, options.file);
  if (!parsed.scenario) {
    context.Fail(kExitFile, ScenarioErrorText(parsed.error, options.file, context.language));
    return std::nullopt;
  }
  const std::size_t count = parsed.scenario->phases.size();
  // back() needs at least one phase, which a parsed scenario is taken to have.
  if (options.loop && parsed.scenario->phases.back().times == 0) {
    context.Fail(kExitFile, options.file + ": " + SayScenario(context, ScenarioMsg::kLoopEndless));
    return std::nullopt;
  }
  std::optional<std::vector<rds::PlacedPhase>> placed =
      rds::PlaceScenario(*parsed.scenario, options.first_slot, options.loop);
  if (!placed) {
    // With first slot 60 and 5 phases the last slot needed is 60 + 5 - 1 = 64, beyond 63.
    context.Fail(
        kExitFile,
        options.file + ": " +
            SayScenario(context, ScenarioMsg::kSlotsBeyond,
                        {std::to_string(options.first_slot), std::to_string(count),
                         std::to_string(options.first_slot + static_cast<int>(count) - 1)}));
    return std::nullopt;
  }
  // Moves the phases out of the parse result, so nothing may read them there after this.
  return PlacedScenario{std::move(*parsed.scenario), std::move(*placed)};
}

void SayRoundings(const Context& context, const PlacedScenario& placed) {
  if (context.quiet || context.json) {
    return;
  }
  for (std::size_t i = 0; i < placed.scenario.phases.size(); ++i) {
    const rds::ScenarioPhase& phase = placed.scenario.phases[i];
    // Only phases given in seconds were rounded; the others have nothing to tell.
    if (!phase.asked_seconds) {
      continue;
    }
    std::cout << SayScenario(context, ScenarioMsg::kSecondsRounded,
                             {std::to_string(i + 1), SecondsText(*phase.asked_seconds),
                              std::to_string(phase.times * phase.repeats),
                              std::to_string(phase.pass_groups), SecondsText(phase.Seconds())})
              << '\n';
  }
}

nlohmann::ordered_json ScenarioJson(const PlacedScenario& placed, const ScenarioOptions& options,
                                    bool files) {
  nlohmann::ordered_json phases = nlohmann::ordered_json::array();
  const std::vector<rds::ScenarioPhase>& all = placed.scenario.phases;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const rds::ScenarioPhase& phase = all[i];
    const rds::PlacedPhase& where = placed.placed[i];
    // An endless phase keeps times 0 but has null for end and passes. Both branches are wrapped in
    // ordered_json because the conditional operator needs one common type.
    nlohmann::ordered_json entry = {
        {"phase", i + 1},
        {"slot", where.slot},
        {"name", phase.name},
        {"times", phase.times},
        {"next", where.next},
        {"groups", phase.groups.size()},
        {"bytes", phase.groups.size() * rds::kGroupBytes},
        {"seconds", Rounded(phase.Seconds())},
        {"start", Rounded(where.start)},
        {"end", phase.times == 0 ? nlohmann::ordered_json(nullptr)
                                 : nlohmann::ordered_json(Rounded(where.end))},
        {"passes", phase.times == 0 ? nlohmann::ordered_json(nullptr)
                                    : nlohmann::ordered_json(phase.times * phase.repeats)},
        {"asked_seconds", phase.asked_seconds ? nlohmann::ordered_json(*phase.asked_seconds)
                                              : nlohmann::ordered_json(nullptr)},
        {"changes", Changes(phase)},
    };
    if (files) {
      entry["file"] = PhaseFileName(i);
    }
    phases.push_back(std::move(entry));
  }
  // Only the last phase decides whether there is a total; with --loop it is the length of one
  // round, as LoadScenario refuses a loop with an endless last phase.
  const bool endless = all.back().times == 0;
  return {{"first_slot", options.first_slot},
          {"loop", options.loop},
          {"seconds", endless ? nlohmann::ordered_json(nullptr)
                              : nlohmann::ordered_json(Rounded(placed.placed.back().end))},
          {"phases", std::move(phases)}};
}

std::string PhaseBytes(const rds::ScenarioPhase& phase) {
  std::string bytes;
  bytes.reserve(phase.groups.size() * rds::kGroupBytes);
  for (const rds::Group& group : phase.groups) {
    const rds::GroupBytes packed = rds::PackGroup(group);
    // Appended with its length, since packed groups may contain zero bytes; users of the result
    // have to go by size() too.
    bytes.append(reinterpret_cast<const char*>(packed.data()), packed.size());
  }
  return bytes;
}

}  // namespace cli
