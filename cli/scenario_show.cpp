/*
 * Prints the timeline of a scenario, as a table or as JSON, without contacting the generator.
 * LoadScenario supplies the placed phases and has reported any fault when it returns nothing. The
 * table is put together in memory from padded cells and printed in one go, followed by the
 * rounding notes; JSON output replaces both.
 */
#include <iostream>
#include <sstream>

#include "context.h"
#include "scenario_commands.h"
#include "seq/seq_messages.h"

namespace cli {

namespace {

// `text` padded with blanks to `width` characters (UTF-8 counted by characters).
std::string Padded(const std::string& text, std::size_t width, bool right) {
  std::size_t characters = 0;
  for (const char c : text) {
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx): "Durchläufe" has 11 bytes but
    // 10 characters and so fills a column of 10 exactly.
    characters += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
  }
  // Text wider than the column stays uncut; the comparison keeps the unsigned subtraction from
  // wrapping.
  const std::string fill(characters < width ? width - characters : 0, ' ');
  return right ? fill + text : text + fill;
}

std::string Changes(const Context& context, const rds::ScenarioPhase& phase) {
  // A phase without changes of its own is shown as the top level instead of an empty cell.
  if (phase.changes.empty()) {
    return SayScenario(context, ScenarioMsg::kTopLevel);
  }
  std::string joined;
  for (const rds::PhaseChange& change : phase.changes) {
    joined += (joined.empty() ? "" : ", ") + ShownInput(context.language, change.key) + " = " +
              ShownInput(context.language, change.value);
  }
  return joined;
}

void PrintTimeline(const Context& context, const PlacedScenario& placed) {
  const auto say = [&context](ScenarioMsg id) { return SayScenario(context, id); };
  std::ostringstream out;
  // The widths 6, 5, 8, 9, 9 and 10 are repeated for the rows below and have to match them.
  out << Padded(say(ScenarioMsg::kHeadPhase), 6, true) << "  "
      << Padded(say(ScenarioMsg::kHeadSlot), 5, true) << "  "
      << Padded(say(ScenarioMsg::kHeadName), 8, false) << "  "
      << Padded(say(ScenarioMsg::kHeadStart), 9, true) << "  "
      << Padded(say(ScenarioMsg::kHeadEnd), 9, true) << "  "
      << Padded(say(ScenarioMsg::kHeadPasses), 10, true) << "  " << say(ScenarioMsg::kHeadChanges)
      << '\n';
  const std::vector<rds::ScenarioPhase>& phases = placed.scenario.phases;
  for (std::size_t i = 0; i < phases.size(); ++i) {
    const rds::ScenarioPhase& phase = phases[i];
    const rds::PlacedPhase& where = placed.placed[i];
    const bool endless = phase.times == 0;
    const std::string endless_text = say(ScenarioMsg::kEndless);
    out << Padded(std::to_string(i + 1), 6, true) << "  "
        << Padded(std::to_string(where.slot), 5, true) << "  " << Padded(phase.name, 8, false)
        << "  " << Padded(SecondsText(where.start), 9, true) << "  "
        << Padded(endless ? endless_text : SecondsText(where.end), 9, true) << "  "
        << Padded(endless ? endless_text : std::to_string(phase.times * phase.repeats), 10, true)
        << "  " << Changes(context, phase) << '\n';
  }
  const rds::PlacedPhase& last = placed.placed.back();
  // An endless last phase gets no closing line. Otherwise next tells what follows: a slot number
  // means the chain goes on there and last.end is the length of a round, 0 means that programs go
  // off.
  if (phases.back().times != 0) {
    out << (last.next != 0 ? SayScenario(context, ScenarioMsg::kThenAgain,
                                         {std::to_string(last.next), SecondsText(last.end)})
                           : SayScenario(context, ScenarioMsg::kThenOff, {SecondsText(last.end)}))
        << '\n';
  }
  std::cout << out.str();
}

}  // namespace

void ShowScenario(Context& context, const ScenarioOptions& options) {
  const std::optional<PlacedScenario> placed = LoadScenario(context, options);
  if (!placed) {
    return;
  }
  if (context.json) {
    std::cout << ScenarioJson(*placed, options, false).dump(2) << '\n';
    return;
  }
  PrintTimeline(context, *placed);
  SayRoundings(context, *placed);
}

}  // namespace cli
