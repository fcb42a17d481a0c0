/*
 * Holds the English and German wording of the scenario commands and of scenario faults, and builds
 * the full error line from it. Two constant tables are indexed by the numeric value of their enum,
 * and the EntryOf specialisations are the way in for the general message functions. Compile-time
 * checks tie the order of each table to its enum, so a lookup needs no search. Errors from the
 * underlying description take another route: ScenarioErrorText passes them to
 * DescriptionErrorText, and only the scenario's own faults are worded here.
 */
#include "scenario_messages.h"

#include <array>
#include <cstddef>

#include "seq/seq_messages.h"

namespace cli {
namespace {

// Each entry is an id, the English text and the German text. Callers pass one argument list for
// both languages, so %1, %2 and so on must mean the same in both, though their order in the
// sentence may differ and one may occur twice. First slot 60 with 5 phases fills the first entry
// as "--first-slot 60: 5 phases need slots 60 to 64, but the last slot is 63". The 63 is plain
// text here and in the help, so a new slot limit has to be carried into both languages by hand.
constexpr std::array<MessageEntry<ScenarioMsg>, static_cast<std::size_t>(ScenarioMsg::kCount)>
    kScenarioTexts = {{
        {ScenarioMsg::kSlotsBeyond,
         "--first-slot %1: %2 phases need slots %1 to %3, but the last slot is 63",
         "--first-slot %1: %2 Phasen brauchen die Plätze %1 bis %3, der letzte Platz ist aber 63"},
        {ScenarioMsg::kLoopEndless,
         "--loop: the last phase runs endlessly, nothing could follow it",
         "--loop: die letzte Phase läuft endlos, nichts könnte ihr folgen"},
        {ScenarioMsg::kSecondsRounded, "phase %1: %2 s rounded to %3 passes of %4 groups, %5 s",
         "Phase %1: %2 s gerundet auf %3 Durchläufe zu %4 Gruppen, %5 s"},
        {ScenarioMsg::kScenarioWritten, "%1: %2 phases", "%1: %2 Phasen"},
        {ScenarioMsg::kSlotsOccupied,
         "slots %1 hold programs already; delete them or give --replace",
         "die Plätze %1 enthalten schon Programme; löschen oder --replace angeben"},
        {ScenarioMsg::kTooLittleMemory,
         "the phases need %1 bytes, the generator has %2 bytes free; nothing was sent",
         "die Phasen brauchen %1 Byte, der Generator hat %2 Byte frei; nichts wurde gesendet"},
        {ScenarioMsg::kStoredPhase, "phase %1 '%2' stored in slot %3 (%4 bytes)",
         "Phase %1 '%2' in Platz %3 gespeichert (%4 Byte)"},
        {ScenarioMsg::kOnAir, "slot %1 on air: %2 phases, %3 s",
         "Platz %1 auf Sendung: %2 Phasen, %3 s"},
        {ScenarioMsg::kRolledBack, "what this upload stored was deleted again (slots %1)",
         "was diese Übertragung gespeichert hatte, wurde wieder gelöscht (Plätze %1)"},
        {ScenarioMsg::kRollbackFailed, "slots %1 may still hold phases of this scenario",
         "die Plätze %1 enthalten vielleicht noch Phasen dieses Szenarios"},
        {ScenarioMsg::kHeadPhase, "phase", "Phase"},
        {ScenarioMsg::kHeadSlot, "slot", "Platz"},
        {ScenarioMsg::kHeadName, "name", "Name"},
        {ScenarioMsg::kHeadStart, "start s", "Beginn s"},
        {ScenarioMsg::kHeadEnd, "end s", "Ende s"},
        {ScenarioMsg::kHeadPasses, "passes", "Durchläufe"},
        {ScenarioMsg::kHeadChanges, "changes", "Änderungen"},
        {ScenarioMsg::kTopLevel, "(the top level)", "(die oberste Ebene)"},
        {ScenarioMsg::kEndless, "endless", "endlos"},
        {ScenarioMsg::kThenAgain, "then slot %1 again: one round takes %2 s",
         "dann wieder Platz %1: eine Runde dauert %2 s"},
        {ScenarioMsg::kThenOff, "then programs off at %1 s", "dann Programme aus bei %1 s"},
        {ScenarioMsg::kHelpScenario,
         "Content that changes over time: [[phase]] tables as a chain of slots",
         "Inhalt, der sich mit der Zeit ändert: [[phase]]-Tabellen als Kette von Plätzen"},
        {ScenarioMsg::kHelpBuild,
         "Write one group file per phase and scenario.json into a directory",
         "Je Phase eine Gruppendatei und scenario.json in ein Verzeichnis schreiben"},
        {ScenarioMsg::kHelpShow,
         "The timeline: phase, slot, start and end seconds, what changes (--json: as JSON)",
         "Der Ablauf: Phase, Platz, Beginn und Ende in Sekunden, Änderungen (--json: als JSON)"},
        {ScenarioMsg::kHelpUpload,
         "Store the phases in slots N, N+1, ... chained by next, and put slot N on air",
         "Die Phasen in die Plätze N, N+1, ... mit next verkettet speichern und Platz N senden"},
        {ScenarioMsg::kHelpFile, "The scenario: a description with [[phase]]",
         "Das Szenario: eine Beschreibung mit [[phase]]"},
        {ScenarioMsg::kHelpOutput, "The directory (made if missing)",
         "Das Verzeichnis (wird angelegt, wenn es fehlt)"},
        {ScenarioMsg::kHelpFirstSlot, "Slot of the first phase, 1 to 63 (default 1)",
         "Platz der ersten Phase, 1 bis 63 (Vorgabe 1)"},
        {ScenarioMsg::kHelpFirstSlotRequired,
         "Slot of the first phase, 1 to 63; the others follow it",
         "Platz der ersten Phase, 1 bis 63; die anderen folgen ihm"},
        {ScenarioMsg::kHelpLoop, "The last phase hands over to the first",
         "Die letzte Phase übergibt an die erste"},
        {ScenarioMsg::kHelpReplace, "Overwrite programs that the scenario's slots hold",
         "Programme in den Plätzen des Szenarios überschreiben"},
    }};
// kCount sets the size of the table, so one entry too many doesn't compile, and one too few leaves
// a value-initialised entry at the end, whose id is out of order. A new id therefore needs its
// text at the same position as in the enum.
static_assert(EveryIdInOrder(kScenarioTexts), "one text per message, in the order of the ids");

// The texts continue a line that already names the file and the key. They use at most two
// placeholders, filled from the fault's arguments in order.
constexpr std::array<MessageEntry<rds::ScenarioFault>,
                     static_cast<std::size_t>(rds::ScenarioFault::kCount)>
    kFaultTexts = {{
        {rds::ScenarioFault::kNoPhases, "missing: a scenario needs at least one [[phase]] table",
         "fehlt: ein Szenario braucht mindestens eine [[phase]]-Tabelle"},
        {rds::ScenarioFault::kExpectedPhaseTables, "expected [[phase]] tables, found %1",
         "[[phase]]-Tabellen erwartet, gefunden: %1"},
        {rds::ScenarioFault::kNoDuration,
         "missing: every phase says how long it runs, with times = N or seconds = S",
         "fehlt: jede Phase sagt, wie lange sie läuft, mit times = N oder seconds = S"},
        {rds::ScenarioFault::kBothDurations, "give times or seconds, not both",
         "times oder seconds angeben, nicht beides"},
        {rds::ScenarioFault::kEndlessNotLast,
         "times = 0 (endless) is allowed in the last phase only",
         "times = 0 (endlos) ist nur in der letzten Phase erlaubt"},
        {rds::ScenarioFault::kExpectedSeconds, "expected seconds above 0 and at most %1, found %2",
         "Sekunden über 0 und höchstens %1 erwartet, gefunden: %2"},
        {rds::ScenarioFault::kBadName,
         "expected a program name of at most 8 characters without control characters, found %1",
         "Programmname mit höchstens 8 Zeichen ohne Steuerzeichen erwartet, gefunden: %1"},
        {rds::ScenarioFault::kTooManyGroups,
         "the phases up to this one need more than %1 groups, more than a generator can hold",
         "die Phasen bis hierher brauchen mehr als %1 Gruppen, mehr als ein Generator fasst"},
    }};
// Without this check a fault inserted in the middle of the enum would shift the later faults to
// wrong texts.
static_assert(EveryIdInOrder(kFaultTexts), "one text per fault, in the order of the faults");

}  // namespace

template <>
const MessageEntry<ScenarioMsg>& EntryOf(ScenarioMsg id) {
  // at() throws std::out_of_range for kCount or any value beyond the table instead of reading past
  // its end.
  return kScenarioTexts.at(static_cast<std::size_t>(id));
}

template <>
const MessageEntry<rds::ScenarioFault>& EntryOf(rds::ScenarioFault id) {
  return kFaultTexts.at(static_cast<std::size_t>(id));
}

std::string ScenarioErrorText(const rds::ScenarioError& error, std::string_view source,
                              Language language) {
  // The description error is looked at first; the key, the fault and the arguments are used only
  // when its kind is kNone.
  if (error.description.kind != rds::DescriptionError::Kind::kNone) {
    return DescriptionErrorText(error.description, source, language);
  }
  // Named so that the strings live through the call below. A text with fewer placeholders leaves
  // the rest of the four unused.
  const std::array<std::string, 4> shown = ShownArguments(error.arguments, language);
  // With source a.toml, key phase[2] and kBothDurations this gives "a.toml: phase[2]: give times
  // or seconds, not both", provided ShownInput leaves the key as it is.
  return std::string(source) + ": " + ShownInput(language, error.key) + ": " +
         Say(language, error.fault, {shown[0], shown[1], shown[2], shown[3]});
}

}  // namespace cli
