// scenario build, show, upload: a description with [[phase]] tables as a chain of slots.
#ifndef CLI_SCENARIO_COMMANDS_H
#define CLI_SCENARIO_COMMANDS_H

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rds/scenario.h"
#include "scenario_messages.h"

namespace cli {

class Context;

struct ScenarioOptions {
  std::string file;      // the scenario (TOML)
  std::string output;    // build: the directory to write into
  int first_slot = 1;    // the first phase's slot
  bool loop = false;     // the last phase hands over to the first
  bool replace = false;  // upload: slots that hold programs are overwritten
};

// A scenario read and placed into its slots.
struct PlacedScenario {
  rds::Scenario scenario;
  std::vector<rds::PlacedPhase> placed;

  [[nodiscard]] std::size_t TotalBytes() const;
};

// Reads, parses and places the scenario. On a fault reports it (exit code 3) and returns
// nothing.
std::optional<PlacedScenario> LoadScenario(Context& context, const ScenarioOptions& options);

// A scenario message in the tool's language.
std::string SayScenario(const Context& context, ScenarioMsg id,
                        std::initializer_list<std::string_view> arguments = {});

// Says on stdout, unless --quiet or --json, how each phase given in seconds was rounded.
void SayRoundings(const Context& context, const PlacedScenario& placed);

// Seconds with one decimal.
std::string SecondsText(double seconds);

// The name of phase `index`'s group file (from 0): "phase-01.rds".
std::string PhaseFileName(std::size_t index);

// {"first_slot", "loop", "seconds", "phases": [{"phase", "slot", "name", "times", "next",
// "groups", "bytes", "seconds", "start", "end", "passes", "asked_seconds", "changes"}]},
// each phase with its "file" when `files`.
nlohmann::ordered_json ScenarioJson(const PlacedScenario& placed, const ScenarioOptions& options,
                                    bool files);

// The phase's groups as they go into its slot: 13 bytes each, check words included.
std::string PhaseBytes(const rds::ScenarioPhase& phase);

void BuildScenario(Context& context, const ScenarioOptions& options);
void ShowScenario(Context& context, const ScenarioOptions& options);
void UploadScenario(Context& context, const ScenarioOptions& options);

}  // namespace cli

#endif  // CLI_SCENARIO_COMMANDS_H
