// The texts of the scenario commands in English and German, and the wording of a scenario's
// faults. Keys, names, paths and values stay as given.
#ifndef CLI_SCENARIO_MESSAGES_H
#define CLI_SCENARIO_MESSAGES_H

#include <string>
#include <string_view>

#include "language.h"
#include "messages.h"
#include "rds/scenario.h"

namespace cli {

enum class ScenarioMsg {
  kSlotsBeyond,      // %1 first slot, %2 phases, %3 the last slot they need
  kLoopEndless,      //
  kSecondsRounded,   // %1 phase, %2 seconds asked, %3 passes, %4 groups a pass, %5 seconds
  kScenarioWritten,  // %1 path, %2 phases
  kSlotsOccupied,    // %1 the slots
  kTooLittleMemory,  // %1 bytes needed, %2 bytes free
  kStoredPhase,      // %1 phase, %2 name, %3 slot, %4 bytes
  kOnAir,            // %1 slot, %2 phases, %3 seconds
  kRolledBack,       // %1 the slots deleted again
  kRollbackFailed,   // %1 the slots that may still hold phases
  // The timeline of `scenario show`.
  kHeadPhase,
  kHeadSlot,
  kHeadName,
  kHeadStart,
  kHeadEnd,
  kHeadPasses,
  kHeadChanges,
  kTopLevel,
  kEndless,
  kThenAgain,  // %1 slot, %2 seconds a round
  kThenOff,    // %1 seconds
  // The help of the commands and their options.
  kHelpScenario,
  kHelpBuild,
  kHelpShow,
  kHelpUpload,
  kHelpFile,
  kHelpOutput,
  kHelpFirstSlot,
  kHelpFirstSlotRequired,
  kHelpLoop,
  kHelpReplace,
  kCount
};

template <>
const MessageEntry<ScenarioMsg>& EntryOf(ScenarioMsg id);

// The faults of a scenario, each worded as what follows "<key>: "; the placeholders are the
// fault's arguments in order.
template <>
const MessageEntry<rds::ScenarioFault>& EntryOf(rds::ScenarioFault id);

// What is wrong with the scenario read from `source`, naming the file, the phase and the key,
// e.g. `traffic.toml: phase[2].colour: unknown key (known: ...)`.
std::string ScenarioErrorText(const rds::ScenarioError& error, std::string_view source,
                              Language language);

}  // namespace cli

#endif  // CLI_SCENARIO_MESSAGES_H
