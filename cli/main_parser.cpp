#include "main_parser.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "context.h"
#include "option_checks.h"
#include "parse_errors.h"

#ifndef KT_VERSION
#define KT_VERSION "unknown"
#endif

namespace cli {

namespace {

constexpr const char* kExitCodesHelp =
    "Exit codes:\n"
    "  0   success\n"
    "  1   an unexpected failure (such as no memory left)\n"
    "  2   usage error (unknown command or option, bad value)\n"
    "  3   a file could not be read or parsed\n"
    "  4   check-word errors found in a group sequence\n"
    "  10 + |code|  the library's result: 11 KT_ERR_ARG, 12 KT_ERR_PORT, 13 KT_ERR_WRITE,\n"
    "      14 KT_ERR_NO_ANSWER, 15 KT_ERR_NO_MEMORY, 16 KT_ERR_SLOT_OCCUPIED,\n"
    "      17 KT_ERR_SLOT_FAULTY, 18 KT_ERR_SLOT_EMPTY\n"
    "\n"
    "Devices: -d takes a device path, tcp://HOST:PORT or rfc2217://HOST:PORT and uses it as\n"
    "port 1; -p N uses port N, the device in KT47200M_COM<N> or /dev/ttyS<N-1>.";

}  // namespace

void SetUpMainParser(CLI::App& app, Context& context) {
  app.set_version_flag("--version", std::string("kt47200m ") + KT_VERSION);
  app.require_subcommand(1);
  // Global options are also taken after the command: "kt47200m status --json".
  app.fallthrough();
  app.footer(kExitCodesHelp);
  CLI::Option* device = app.add_option("-d,--device", context.device,
                                       "Talk to DEVICE as port 1 (a path, tcp://HOST:PORT or "
                                       "rfc2217://HOST:PORT)");
  device->type_name("DEVICE");
  CLI::Option* port =
      app.add_option("-p,--port", context.port, "Use port N (1 to 8) and its mapping")
          ->check(WholeNumberCheck(context.language, 1, 8))
          ->type_name("N");
  device->excludes(port);
  app.add_flag("--json", context.json, "Print results as JSON");
  app.add_flag("-q,--quiet", context.quiet, "No progress bar and no confirmations");
  app.add_option("--lang", context.lang_option, "Language of messages (default: from the locale)")
      ->check(OneOfCheck(context.language, {"de", "en"}))
      ->type_name("de|en");
}

int ReportParseError(const CLI::App& app, const CLI::ParseError& error, Context& context) {
  if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
    // --help, --help-all and --version: the parser prints them itself.
    return app.exit(error);
  }
  context.Prepare();
  context.Fail(kExitUsage,
               context.Say(Msg::kUsageError, {ParseErrorText(app, error, context.language)}));
  Context::Error(context.Say(Msg::kUsageHint));
  return kExitUsage;
}

void RegisterHelpCommand(CLI::App& app, Context& context) {
  auto words = std::make_shared<std::vector<std::string>>();
  CLI::App* help = context.AddCommand(
      app, "help", "Show the help of a command: help COMMAND", [&app, &context, words] {
        const CLI::App* shown = &app;
        for (const auto& word : *words) {
          try {
            shown = shown->get_subcommand(word);
          } catch (const CLI::OptionNotFound&) {
            context.Fail(kExitUsage, context.Say(Msg::kUsageError, {"unknown command " + word}));
            return;
          }
        }
        std::cout << shown->help();
      });
  help->add_option("command", *words, "The command (and subcommand) to explain");
}

}  // namespace cli
