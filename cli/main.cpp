// kt47200m: the generator's commands from the shell.
#include <CLI/CLI.hpp>
#include <exception>

#include "commands.h"
#include "context.h"
#include "help_texts.h"
#include "main_parser.h"

namespace {

int Run(int argc, char** argv) {
  cli::Context context;
  context.ChooseLanguage(argc, argv);
  CLI::App app{context.Help(cli::HelpMsg::kProgram), "kt47200m"};
  cli::SetUpMainParser(app, context);

  // Command groups; each lives in its own commands_*.cpp.
  cli::RegisterDeviceCommands(app, context);
  cli::RegisterSlotCommands(app, context);
  cli::RegisterUploadCommands(app, context);
  cli::RegisterStateCommands(app, context);
  cli::RegisterPortCommands(app, context);
  cli::RegisterSeqCommands(app, context);

  cli::RegisterHelpCommand(app, context);
  cli::LocalizeParser(app, context.language);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return cli::ReportParseError(app, error, context);
  }
  context.Prepare();
  if (const auto* action = context.ChosenAction(app); action != nullptr) {
    (*action)();
  }
  return context.ExitCode();
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    cli::Context::Error(error.what());
  } catch (...) {
    cli::Context::Error("unexpected failure");
  }
  return cli::kExitInternal;
}
