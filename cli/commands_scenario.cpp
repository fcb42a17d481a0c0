// scenario build, scenario show, scenario upload: content that changes over time, as a chain
// of slots.
#include <CLI/CLI.hpp>
#include <memory>

#include "commands.h"
#include "context.h"
#include "option_checks.h"
#include "scenario_commands.h"

namespace cli {

namespace {

void AddPlacement(CLI::App* command, ScenarioOptions& options, bool required, Language language) {
  CLI::Option* first = command
                           ->add_option("--first-slot", options.first_slot,
                                        HelpText(language, required ? HelpMsg::kFirstSlotRequired
                                                                    : HelpMsg::kFirstSlot))
                           ->check(SlotCheck(language, false))
                           ->type_name("N");
  if (required) {
    first->required();
  }
  command->add_flag("--loop", options.loop, HelpText(language, HelpMsg::kLoop));
}

void AddScenarioFile(CLI::App* command, ScenarioOptions& options, Language language) {
  command->add_option("scenario", options.file, HelpText(language, HelpMsg::kScenarioFile))
      ->required()
      ->type_name("SCENARIO.toml");
}

}  // namespace

void RegisterScenarioCommands(CLI::App& app, Context& context) {
  auto options = std::make_shared<ScenarioOptions>();
  CLI::App* scenario = app.add_subcommand("scenario", context.Help(HelpMsg::kScenario));
  scenario->require_subcommand(1);

  CLI::App* build = context.AddCommand(*scenario, "build", context.Help(HelpMsg::kScenarioBuild),
                                       [&context, options] { BuildScenario(context, *options); });
  AddScenarioFile(build, *options, context.language);
  build->add_option("-o,--output", options->output, context.Help(HelpMsg::kScenarioOutput))
      ->required()
      ->type_name("DIR");
  AddPlacement(build, *options, false, context.language);

  CLI::App* show = context.AddCommand(*scenario, "show", context.Help(HelpMsg::kScenarioShow),
                                      [&context, options] { ShowScenario(context, *options); });
  AddScenarioFile(show, *options, context.language);
  AddPlacement(show, *options, false, context.language);

  CLI::App* upload = context.AddCommand(*scenario, "upload", context.Help(HelpMsg::kScenarioUpload),
                                        [&context, options] { UploadScenario(context, *options); });
  AddScenarioFile(upload, *options, context.language);
  AddPlacement(upload, *options, true, context.language);
  upload->add_flag("--replace", options->replace, context.Help(HelpMsg::kScenarioReplace));
}

}  // namespace cli
