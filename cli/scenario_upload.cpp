/*
 * Stores the phases of a scenario in the generator and puts the first one on air. The order
 * matters: load the file, connect, check slots and memory, empty the slots to be replaced, store
 * phase by phase, and select the first slot last, when the whole chain is in place. The list of
 * slots stored so far is what a failure or Ctrl+C during storing hands to RollBack. Programs
 * deleted to make room are not restored by it.
 */
#include <iostream>
#include <set>

#include "context.h"
#include "interruption.h"
#include "kt_text/windows1252.h"
#include "progress_bar.h"
#include "rds/group.h"
#include "rds_kt47200m.h"
#include "scenario_commands.h"
#include "slot_table.h"

namespace cli {

namespace {

std::string SlotList(const std::vector<int>& slots) {
  std::string text;
  for (const int slot : slots) {
    text += (text.empty() ? "" : ", ") + std::to_string(slot);
  }
  return text;
}

// The directory's entries among the scenario's slots, and the bytes they hold.
struct Occupied {
  std::vector<int> slots;
  std::size_t bytes = 0;
};

// Entries outside the scenario's slots are ignored. A negative size counts as 0, since the cast to
// an unsigned type would turn it into a huge number.
Occupied OccupiedSlots(const std::vector<sKT_ProgSlot>& entries,
                       const std::vector<rds::PlacedPhase>& placed) {
  std::set<int> wanted;
  for (const rds::PlacedPhase& p : placed) {
    wanted.insert(p.slot);
  }
  Occupied occupied;
  for (const sKT_ProgSlot& entry : entries) {
    if (wanted.count(entry.slot) != 0) {
      occupied.slots.push_back(entry.slot);
      occupied.bytes += static_cast<std::size_t>(entry.bytes > 0 ? entry.bytes : 0);
    }
  }
  return occupied;
}

// Checks the directory and the free memory before anything is stored. False with the fault
// reported; nothing has been sent but the listing.
bool CheckRoom(Context& context, const ScenarioOptions& options, const PlacedScenario& placed,
               Occupied& occupied) {
  sKT_ProgSlot* table = nullptr;
  if (!context.Check(context.Generator().GetProgList(&table))) {
    return false;
  }
  occupied = OccupiedSlots(DirectoryEntries(table), placed.placed);
  if (!occupied.slots.empty() && !options.replace) {
    context.Fail(kExitFile,
                 SayScenario(context, ScenarioMsg::kSlotsOccupied, {SlotList(occupied.slots)}));
    return false;
  }
  // The same int carries the free bytes or an error result, so Check has to pass before it is cast
  // to an unsigned size.
  const int free = context.Generator().GetFreeMemory();
  if (!context.Check(free)) {
    return false;
  }
  // Occupied slots are emptied before storing: with 1000 bytes free and 500 in them, a scenario of
  // 1300 bytes fits into 1500.
  const std::size_t available = static_cast<std::size_t>(free) + occupied.bytes;
  if (placed.TotalBytes() > available) {
    context.Fail(ExitForLibraryResult(KT_ERR_NO_MEMORY), context.LibraryText(KT_ERR_NO_MEMORY));
    context.Explain(SayScenario(context, ScenarioMsg::kTooLittleMemory,
                                {std::to_string(placed.TotalBytes()), std::to_string(available)}));
    return false;
  }
  return true;
}

// Deletes the slots a failed upload had stored, and says what became of them.
void RollBack(Context& context, const std::vector<int>& stored) {
  if (stored.empty()) {
    return;
  }
  std::vector<int> left;
  // Goes on after a failed deletion, so that as many slots as possible are freed and the message
  // names just those left. The caller has reported the cause before.
  for (const int slot : stored) {
    if (context.Generator().DeleteProg(slot) != KT_OK) {
      left.push_back(slot);
    }
  }
  Context::Error(left.empty()
                     ? SayScenario(context, ScenarioMsg::kRolledBack, {SlotList(stored)})
                     : SayScenario(context, ScenarioMsg::kRollbackFailed, {SlotList(left)}));
}

}  // namespace

void UploadScenario(Context& context, const ScenarioOptions& options) {
  const std::optional<PlacedScenario> placed = LoadScenario(context, options);
  if (!placed || !context.Connect()) {
    return;
  }
  Occupied occupied;
  if (!CheckRoom(context, options, *placed, occupied)) {
    return;
  }
  // Slots to be replaced are emptied first, so that their bytes count as free.
  for (const int slot : occupied.slots) {
    if (!context.Check(context.Generator().DeleteProg(slot))) {
      return;
    }
  }
  const std::vector<rds::ScenarioPhase>& phases = placed->scenario.phases;
  double estimate = 0.0;
  for (const rds::ScenarioPhase& phase : phases) {
    // Summed phase by phase because each one is an upload of its own, with its own header and
    // listings.
    estimate += EstimatedUploadSeconds(phase.groups.size() * rds::kGroupBytes);
  }
  const bool progress = ProgressWanted(context.quiet);
  ProgressBar bar(progress, estimate, context.language);
  // Slots this run has stored, in order; RollBack deletes these and no others.
  std::vector<int> stored;
  std::string confirmations;
  {
    // Ctrl+C lets the phase under way finish; then what was stored is taken back.
    const UploadShield shield(estimate, progress);
    for (std::size_t i = 0; i < phases.size(); ++i) {
      const rds::ScenarioPhase& phase = phases[i];
      const rds::PlacedPhase& where = placed->placed[i];
      const std::string bytes = PhaseBytes(phase);
      const std::string name = kt_text::Windows1252FromUtf8(phase.name);
      // StoreProg takes the number of groups, not of bytes: 130 bytes go in as 10.
      const int result =
          context.Generator().StoreProg(bytes.data(), static_cast<int>(phase.groups.size()),
                                        where.slot, phase.times, where.next, name.c_str());
      if (result != KT_OK) {
        // The bar ends first, so that its line is cleared before the error is written.
        bar.Finish(false);
        context.Check(result);
        // A slot that does not match what was sent holds what the generator made of it.
        if (result == KT_ERR_SLOT_FAULTY) {
          stored.push_back(where.slot);
        }
        RollBack(context, stored);
        return;
      }
      stored.push_back(where.slot);
      confirmations += SayScenario(context, ScenarioMsg::kStoredPhase,
                                   {std::to_string(i + 1), phase.name, std::to_string(where.slot),
                                    std::to_string(bytes.size())}) +
                       "\n";
      // Looked at after each phase, the last included, so Ctrl+C during the last one takes
      // everything back too and nothing is put on air.
      if (const int signal = PendingSignal(); signal != 0) {
        bar.Finish(false);
        context.Fail(ExitForSignal(signal), context.Say(Msg::kInterrupted));
        RollBack(context, stored);
        return;
      }
    }
  }
  // The shield's block has ended here, so it doesn't cover the selection below.
  bar.Finish(true);
  // Starting the first slot is enough, as each phase was stored with its successor in next. If
  // this fails, the stored phases stay in their slots.
  if (!context.Check(context.Generator().SelectProg(options.first_slot))) {
    return;
  }
  context.Report(ScenarioJson(*placed, options, false));
  if (!context.quiet && !context.json) {
    SayRoundings(context, *placed);
    const bool endless = phases.back().times == 0;
    std::cout << confirmations
              << SayScenario(context, ScenarioMsg::kOnAir,
                             {std::to_string(options.first_slot), std::to_string(phases.size()),
                              endless ? SayScenario(context, ScenarioMsg::kEndless)
                                      : SecondsText(placed->placed.back().end)})
              << '\n';
  }
}

}  // namespace cli
