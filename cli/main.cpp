// kt47200m: the generator's commands from the shell.
#include <CLI/CLI.hpp>
#include <exception>
#include <string_view>

#include "commands.h"
#include "context.h"
#include "help_texts.h"
#include "interruption.h"
#include "main_parser.h"
#include "messages.h"

namespace {

// --json before the parser has seen it, so that a usage error is reported as JSON too.
bool AsksForJson(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") {
      break;
    }
    if (argument == "--json") {
      return true;
    }
  }
  return false;
}

int Run(int argc, char** argv, cli::Context& context) {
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
  cli::RegisterSeqRenderCommand(app, context);
  cli::RegisterTraceCommands(app, context);
  cli::RegisterScenarioCommands(app, context);

  cli::RegisterHelpCommand(app, context);
  cli::LocalizeParser(app, context.language);

  context.json = AsksForJson(argc, argv);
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
  // Before any other thread starts, so that all of them leave the signals to it. Should it
  // fail, Ctrl+C and SIGTERM keep their default action: they end the tool at once.
  static_cast<void>(cli::StartSignalThread());
  try {
    cli::Context context;
    try {
      return context.Finish(Run(argc, argv, context));
    } catch (const std::exception& error) {
      context.Fail(cli::kExitInternal, error.what());
    }
    return context.Finish(cli::kExitInternal);
  } catch (const std::exception& error) {
    cli::Context::Error(error.what());
  } catch (...) {
    // No context to take the language from: the locale decides, as before --lang is read.
    cli::Context::Error(cli::Say(cli::LanguageFromEnvironment(), cli::Msg::kUnexpectedFailure));
  }
  return cli::kExitInternal;
}
