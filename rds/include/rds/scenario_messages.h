// The texts of scenarios and the `scenario` commands in English and German. Placeholders %1
// to %9 are filled in order; keys, names, paths and values stay as given.
#ifndef RDS_SCENARIO_MESSAGES_H
#define RDS_SCENARIO_MESSAGES_H

#include <initializer_list>
#include <string>
#include <string_view>

#include "rds/seq_messages.h"

namespace rds {

enum class ScenarioMsg {
  // Faults of a scenario: what follows "<source>: <key>: ".
  kNoPhases,
  kExpectedPhaseTables,  // %1 found
  kNoDuration,
  kBothDurations,
  kEndlessNotLast,
  kExpectedSeconds,  // %1 the most, %2 found
  kBadName,          // %1 found
  // The commands.
  kSlotsBeyond,  // %1 first slot, %2 phases, %3 the last slot they need
  kLoopEndless,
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
  kCount
};

// The text of `id` in `language`, its placeholders filled with `arguments`.
std::string ScenarioSay(SeqLanguage language, ScenarioMsg id,
                        std::initializer_list<std::string_view> arguments = {});

}  // namespace rds

#endif  // RDS_SCENARIO_MESSAGES_H
