// A scenario: a description whose [[phase]] tables change it over time. Each phase is the
// top level with the phase's keys laid over it (a table merged key by key, any other value
// replaced), read like a description of its own, and says how long it runs:
//
//   pi = "D3C2"
//   ps = "TESTCAR"
//   rt = "Music"
//   [[phase]]
//   name = "Normal"        # the slot's program name, at most 8 characters
//   seconds = 30           # or times = N passes (1 to 99; 0 = endless, last phase only)
//   [[phase]]
//   ta = true
//   rt = "Stau auf der A8"
//   times = 5
//
// Each phase goes into a slot of its own, the slots chained by `next`.
#ifndef RDS_SCENARIO_H
#define RDS_SCENARIO_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rds/description_file.h"
#include "rds/group.h"

namespace rds {

inline constexpr int kMaxPhaseTimes = 99;
// The longest phase `seconds` may ask for: a day.
inline constexpr double kMaxPhaseSeconds = 86400.0;
// The most groups the slots of one scenario may hold together: 16 MiB, more than any
// generator's program memory, so that a small file cannot ask for gigabytes.
inline constexpr std::size_t kMaxScenarioGroups = (std::size_t{16} << 20U) / 13;
// Seconds one group takes on air: 104 bits at 1187.5 bit/s (about 11.4 groups a second).
inline constexpr double kGroupSeconds = 104.0 / 1187.5;

struct PhaseChange {
  std::string key;    // as found in the file
  std::string value;  // "true", "\"Stau auf der A8\"", "[88.0, 98.3]"

  friend bool operator==(const PhaseChange&, const PhaseChange&) = default;
};

struct ScenarioPhase {
  std::string name;  // UTF-8, at most 8 characters; "PHASE<n>" unless given
  // The slot's sequence: one pass of the phase's description, `repeats` times over.
  std::vector<Group> groups;
  std::size_t pass_groups = 0;  // groups of one pass
  int repeats = 1;
  int times = 1;                        // transmissions of the slot, 0 = endless
  std::optional<double> asked_seconds;  // `seconds` as written
  // What the phase sets: each key (dotted for nested tables) with its value written in TOML.
  std::vector<PhaseChange> changes;

  // Seconds the phase is on air; one pass of the slot when endless.
  [[nodiscard]] double Seconds() const;
};

struct Scenario {
  std::vector<ScenarioPhase> phases;
};

// What is wrong with a scenario itself. The arguments a fault carries are listed after it.
enum class ScenarioFault {
  kNoPhases,             //
  kExpectedPhaseTables,  // found
  kNoDuration,           //
  kBothDurations,        //
  kEndlessNotLast,       //
  kExpectedSeconds,      // the most, found
  kBadName,              // found
  kTooManyGroups,        // the most groups
  kCount
};

struct ScenarioError {
  // A fault of the file or of a description: the top level's, or a phase's with its key
  // beginning "phase[N]." (N from 1).
  DescriptionError description;
  // Otherwise (description.kind is kNone): `fault` of the scenario at `key` ("phase",
  // "phase[2]", "phase[2].times").
  ScenarioFault fault = ScenarioFault::kCount;
  std::string key;
  std::vector<FaultArgument> arguments;
};

struct ScenarioResult {
  std::optional<Scenario> scenario;
  ScenarioError error;  // when there is no scenario: the first fault found
};

// Parses a scenario, of any number of phases. `source_name` names the file for the TOML
// parser.
ScenarioResult ParseScenario(std::string_view toml_text, std::string_view source_name);

// Where the phases go: slots from `first_slot` on, chained by `next`; the last phase's next
// is 0, or `first_slot` when the scenario loops.
struct PlacedPhase {
  int slot = 0;
  int next = 0;
  double start = 0.0;  // seconds after the first phase began
  double end = 0.0;    // when it ends; for an endless phase when its first pass ends
};

// Nothing when the phases do not fit into slots `first_slot` to 63: a scenario that is
// stored holds at most 63 phases, one a slot.
std::optional<std::vector<PlacedPhase>> PlaceScenario(const Scenario& scenario, int first_slot,
                                                      bool loop);

}  // namespace rds

#endif  // RDS_SCENARIO_H
