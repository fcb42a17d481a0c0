// scenario build, scenario show, scenario upload: content that changes over time, as a chain
// of slots.
#include <CLI/CLI.hpp>
#include <memory>

#include "commands.h"
#include "context.h"
#include "scenario_commands.h"
#include "scenario_messages.h"

namespace cli {

namespace {

// Scenario texts have their own ids and their own Say() overload, so these commands do not go
// through Context::Help().
std::string HelpOf(const Context& context, ScenarioMsg id) {
  return Say(context.language, id);
}

// Binds the fields of options by reference, so the object must outlive parsing. With required set,
// both the help text and the rule change: upload insists on a first slot, while build and show let
// it be left out.
void AddPlacement(CLI::App* command, const Context& context, ScenarioOptions& options,
                  bool required) {
  // The range includes both ends: 1 and 63 pass, 0 and 64 are turned down while parsing, before
  // any callback runs.
  CLI::Option* first =
      command
          ->add_option("--first-slot", options.first_slot,
                       HelpOf(context, required ? ScenarioMsg::kHelpFirstSlotRequired
                                                : ScenarioMsg::kHelpFirstSlot))
          ->check(CLI::Range(1, 63))
          ->type_name("N");
  if (required) {
    first->required();
  }
  command->add_flag("--loop", options.loop, HelpOf(context, ScenarioMsg::kHelpLoop));
}

void AddScenarioFile(CLI::App* command, const Context& context, ScenarioOptions& options) {
  command->add_option("scenario", options.file, HelpOf(context, ScenarioMsg::kHelpFile))
      ->required()
      ->type_name("SCENARIO.toml");
}

}  // namespace

void RegisterScenarioCommands(CLI::App& app, Context& context) {
  // One object serves all three subcommands. Each callback holds a copy of the shared pointer,
  // which keeps the bound fields valid after this function returns.
  auto options = std::make_shared<ScenarioOptions>();
  CLI::App* scenario = app.add_subcommand("scenario", HelpOf(context, ScenarioMsg::kHelpScenario));
  // Exactly one subcommand has to follow; `scenario` alone is a parse error.
  scenario->require_subcommand(1);

  CLI::App* build = context.AddCommand(*scenario, "build", HelpOf(context, ScenarioMsg::kHelpBuild),
                                       [&context, options] { BuildScenario(context, *options); });
  AddScenarioFile(build, context, *options);
  build->add_option("-o,--output", options->output, HelpOf(context, ScenarioMsg::kHelpOutput))
      ->required()
      ->type_name("DIR");
  AddPlacement(build, context, *options, false);

  CLI::App* show = context.AddCommand(*scenario, "show", HelpOf(context, ScenarioMsg::kHelpShow),
                                      [&context, options] { ShowScenario(context, *options); });
  AddScenarioFile(show, context, *options);
  AddPlacement(show, context, *options, false);

  CLI::App* upload =
      context.AddCommand(*scenario, "upload", HelpOf(context, ScenarioMsg::kHelpUpload),
                         [&context, options] { UploadScenario(context, *options); });
  AddScenarioFile(upload, context, *options);
  // The slot is mandatory here, the only difference from the placement options of build and show.
  AddPlacement(upload, context, *options, true);
  // Offered by upload alone; for build and show options->replace keeps its initial value.
  upload->add_flag("--replace", options->replace, HelpOf(context, ScenarioMsg::kHelpReplace));
}

}  // namespace cli
