/*
 * Adds the --check flag and, to honour it, turns the wanted and the reported state into JSON,
 * compares them key by key and reports all differences in one failure.
 */
#include "read_back.h"

#include <CLI/CLI.hpp>
#include <string>

#include "context.h"
#include "state_json.h"

namespace cli {

void AddCheckOption(CLI::App* command, bool& check, Language language) {
  command->add_flag("--check", check, HelpText(language, HelpMsg::kCheck));
}

bool CheckShown(Context& context, const sKT_state& wanted) {
  sKT_state state{};
  if (!context.Check(context.Generator().GetState(&state))) {
    return false;
  }
  const nlohmann::ordered_json expected = StateToJson(wanted);
  const nlohmann::ordered_json shown = StateToJson(state);
  std::string differences;
  for (const auto& [key, value] : expected.items()) {
    // Null marks a field that was not set, so whatever the generator shows there passes; at()
    // relies on both objects having the same keys.
    if (value.is_null() || shown.at(key) == value) {
      continue;
    }
    differences.append(differences.empty() ? "" : ", ")
        .append(context.Say(Msg::kNotShownField, {key, ValueText(shown.at(key), context.language),
                                                  ValueText(value, context.language)}));
  }
  if (differences.empty()) {
    return true;
  }
  context.Fail(kExitNotShown, context.Say(Msg::kNotShown, {differences}));
  return false;
}

}  // namespace cli
