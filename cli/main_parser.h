// The main parser's global options, help footer and version, and what a parse error gives.
#ifndef CLI_MAIN_PARSER_H
#define CLI_MAIN_PARSER_H

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace cli {

class Context;

// Global options (-d, -p, --json, --quiet, --lang), --version and the exit codes in --help.
// Run before the command groups register, so that they inherit the settings.
void SetUpMainParser(CLI::App& app, Context& context);

// Prints help or version (exit code 0), or the error in the user's language (exit code 2).
int ReportParseError(const CLI::App& app, const CLI::ParseError& error, Context& context);

}  // namespace cli

#endif  // CLI_MAIN_PARSER_H
