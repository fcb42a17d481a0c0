/*
 * Sets up the global options, turns parse failures into messages and exit codes, and adds the help
 * command. SetUpMainParser comes first, so that commands registered later inherit its settings. A
 * failed parse ends in ReportParseError; the help command runs as an ordinary action after a good
 * one.
 */
#include "main_parser.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "context.h"
#include "help_texts.h"
#include "option_checks.h"
#include "parse_errors.h"

#ifndef KT_VERSION
#define KT_VERSION "unknown"
#endif

namespace cli {

void SetUpMainParser(CLI::App& app, Context& context) {
  app.set_version_flag("--version", std::string("kt47200m ") + KT_VERSION);
  // Exactly one command: none, or a second one, is a parse error.
  app.require_subcommand(1);
  // Global options are also taken after the command: "kt47200m status --json".
  app.fallthrough();
  app.footer(context.Help(HelpMsg::kFooter));
  CLI::Option* device =
      app.add_option("-d,--device", context.device, context.Help(HelpMsg::kDevice));
  device->type_name("DEVICE");
  CLI::Option* port = app.add_option("-p,--port", context.port, context.Help(HelpMsg::kPort))
                          ->check(WholeNumberCheck(context.language, 1, 8))
                          ->type_name("N");
  // Both name the device to use, so giving the two together is a parse error.
  device->excludes(port);
  app.add_flag("--json", context.json, context.Help(HelpMsg::kJson));
  app.add_flag("-q,--quiet", context.quiet, context.Help(HelpMsg::kQuiet));
  app.add_option("--trace", context.trace, context.Help(HelpMsg::kTrace))->type_name("FILE");
  app.add_option("--lang", context.lang_option, context.Help(HelpMsg::kLang))
      ->check(OneOfCheck(context.language, {"de", "en"}))
      ->type_name("de|en");
}

int ReportParseError(const CLI::App& app, const CLI::ParseError& error, Context& context) {
  // CLI11 throws for help and version as well, with exit code 0.
  if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
    // --help, --help-all and --version: the parser prints them itself.
    return app.exit(error);
  }
  // The normal path calls Prepare only after a successful parse, so it is done here before
  // anything is reported.
  context.Prepare();
  context.Fail(kExitUsage,
               context.Say(Msg::kUsageError, {ParseErrorText(app, error, context.language)}));
  context.Explain(context.Say(Msg::kUsageHint));
  return kExitUsage;
}

void RegisterHelpCommand(CLI::App& app, Context& context) {
  // Filled while parsing and read when the action runs, both after this function has returned; the
  // action's copy of the pointer keeps the vector alive.
  auto words = std::make_shared<std::vector<std::string>>();
  CLI::App* help =
      context.AddCommand(app, "help", context.Help(HelpMsg::kHelp), [&app, &context, words] {
        const CLI::App* shown = &app;
        std::string path = app.get_name();  // as the usage line names the command
        // Goes down one command level per word: "help status" ends at status with the path
        // "kt47200m status". Without words the tool itself is shown.
        for (const auto& word : *words) {
          try {
            shown = shown->get_subcommand(word);
          } catch (const CLI::OptionNotFound&) {
            context.Fail(kExitUsage,
                         context.Say(Msg::kUsageError,
                                     {UnknownCommandText(*shown, word, context.language)}));
            context.Explain(context.Say(Msg::kUsageHint));
            return;
          }
          path += " " + shown->get_name();
        }
        // The formatter, not App::help(): that one shows the help of the command being run
        // (this one) instead of the tool's when no command is named.
        std::cout << shown->get_formatter()->make_help(shown, path, CLI::AppFormatMode::Normal);
      });
  help->add_option("command", *words, context.Help(HelpMsg::kHelpCommand));
}

}  // namespace cli
