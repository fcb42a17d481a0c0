// What a parse error says in the user's language: a mistyped command is named with the
// nearest command, a missing or unexpected word is named.
#ifndef CLI_PARSE_ERRORS_H
#define CLI_PARSE_ERRORS_H

#include <string>
#include <string_view>
#include <vector>

#include "language.h"

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace cli {

// The text that follows "usage error: " for `error`, raised while `app` parsed.
std::string ParseErrorText(const CLI::App& app, const CLI::ParseError& error, Language language);

// That `word` is no command of `command`, with the nearest one or the list of them.
std::string UnknownCommandText(const CLI::App& command, const std::string& word, Language language);

// Of `names`, the one that `word` most likely misspells; empty when none is close.
std::string NearestName(std::string_view word, const std::vector<std::string>& names);

}  // namespace cli

#endif  // CLI_PARSE_ERRORS_H
