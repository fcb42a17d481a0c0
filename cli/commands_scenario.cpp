// scenario build, scenario show, scenario upload: content that changes over time, as a chain
// of slots.
#include <CLI/CLI.hpp>
#include <memory>

#include "commands.h"
#include "context.h"
#include "scenario_commands.h"

namespace cli {

namespace {

void AddPlacement(CLI::App* command, ScenarioOptions& options, bool required) {
  CLI::Option* first =
      command
          ->add_option("--first-slot", options.first_slot,
                       required ? "Slot of the first phase, 1 to 63; the others follow it"
                                : "Slot of the first phase, 1 to 63 (default 1)")
          ->check(CLI::Range(1, 63))
          ->type_name("N");
  if (required) {
    first->required();
  }
  command->add_flag("--loop", options.loop, "The last phase hands over to the first");
}

void AddScenarioFile(CLI::App* command, ScenarioOptions& options) {
  command->add_option("scenario", options.file, "The scenario: a description with [[phase]]")
      ->required()
      ->type_name("SCENARIO.toml");
}

}  // namespace

void RegisterScenarioCommands(CLI::App& app, Context& context) {
  auto options = std::make_shared<ScenarioOptions>();
  CLI::App* scenario = app.add_subcommand(
      "scenario", "Content that changes over time: [[phase]] tables as a chain of slots");
  scenario->require_subcommand(1);

  CLI::App* build = context.AddCommand(
      *scenario, "build", "Write one group file per phase and scenario.json into a directory",
      [&context, options] { BuildScenario(context, *options); });
  AddScenarioFile(build, *options);
  build->add_option("-o,--output", options->output, "The directory (made if missing)")
      ->required()
      ->type_name("DIR");
  AddPlacement(build, *options, false);

  CLI::App* show = context.AddCommand(
      *scenario, "show",
      "The timeline: phase, slot, start and end seconds, what changes (--json: as JSON)",
      [&context, options] { ShowScenario(context, *options); });
  AddScenarioFile(show, *options);
  AddPlacement(show, *options, false);

  CLI::App* upload = context.AddCommand(
      *scenario, "upload",
      "Store the phases in slots N, N+1, ... chained by next, and put slot N on air",
      [&context, options] { UploadScenario(context, *options); });
  AddScenarioFile(upload, *options);
  AddPlacement(upload, *options, true);
  upload->add_flag("--replace", options->replace,
                   "Overwrite programs that the scenario's slots hold");
}

}  // namespace cli
