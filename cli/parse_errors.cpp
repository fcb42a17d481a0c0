/*
 * Turns the parser's exceptions into messages in the user's language. ParseErrorText looks first
 * at the state the parser left, namely the deepest command entered and the words set aside, and
 * only then at the type of the error, because a mistyped command surfaces as a missing one. Names
 * of options are cut out of the parser's English text, so those branches depend on its wording.
 * Command words go through NearestName, which picks a suggestion by edit distance.
 */
#include "parse_errors.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <numeric>

#include "messages.h"
#include "seq/seq_messages.h"

namespace cli {

namespace {

// Edits (insert, delete, replace, swap two neighbours) from one word to the other.
std::size_t Distance(std::string_view a, std::string_view b) {
  // d[i][j] is the number of edits that turn the first i characters of a into the first j of b.
  // Row and column 0 stand for the empty prefix, reached by insertions or deletions alone.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) {
    d[i][0] = i;
  }
  std::iota(d[0].begin(), d[0].end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // Two swapped neighbours cost one edit instead of two replacements, so lsit is 1 away from
      // list.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// The deepest command the parser entered.
const CLI::App& DeepestCommand(const CLI::App& app) {
  const CLI::App* chosen = &app;
  // Without a filter, get_subcommands returns the subcommands met while parsing; if there were
  // none, app itself is the result.
  while (!chosen->get_subcommands().empty()) {
    chosen = chosen->get_subcommands().front();
  }
  return *chosen;
}

std::vector<std::string> CommandNames(const CLI::App& app) {
  std::vector<std::string> names;
  // The filter that accepts everything makes the parser return all defined subcommands, not just
  // those it met.
  for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
    names.push_back(command->get_name());
  }
  return names;
}

// The name in front of ": " in a parser's text, or all of it.
std::string NameBefore(const std::string& text, std::string_view end) {
  const std::size_t at = text.find(end);
  return at == std::string::npos ? text : text.substr(0, at);
}

std::string UnknownCommand(const std::string& word, const std::vector<std::string>& names,
                           Language language) {
  const std::string nearest = NearestName(word, names);
  if (!nearest.empty()) {
    return Say(language, Msg::kNearestCommand, {ShownInput(language, word), nearest});
  }
  std::string all;
  for (const std::string& name : names) {
    all += (all.empty() ? "" : ", ") + name;
  }
  return Say(language, Msg::kUnknownCommand, {ShownInput(language, word), all});
}

}  // namespace

std::string UnknownCommandText(const CLI::App& command, const std::string& word,
                               Language language) {
  return UnknownCommand(word, CommandNames(command), language);
}

// The limit grows with the word: with four letters one edit passes (2 < 4) but two do not (4 < 4),
// and from five letters on two pass. Words of one or two letters get a suggestion only on an exact
// match.
std::string NearestName(std::string_view word, const std::vector<std::string>& names) {
  std::string nearest;
  std::size_t best = std::string::npos;
  for (const std::string& name : names) {
    const std::size_t distance = Distance(word, name);
    // Strictly less, so on a tie the name that comes first in names wins.
    if (distance < best) {
      best = distance;
      nearest = name;
    }
  }
  // Close enough to be a slip of the finger: up to two edits, and fewer than half the word.
  return best <= 2 && best * 2 < std::max<std::size_t>(word.size(), 2) ? nearest : std::string();
}

std::string ParseErrorText(const CLI::App& app, const CLI::ParseError& error, Language language) {
  std::string text = error.what();
  const std::vector<std::string> left = app.remaining();
  const CLI::App& deepest = DeepestCommand(app);
  const std::vector<std::string> commands = CommandNames(deepest);
  // A word where a command belongs that is none: the parser sets it aside and misses the
  // command.
  const bool wants_command = deepest.get_require_subcommand_min() > 0 && !commands.empty();
  // A leftover that begins with a dash is an option, not a mistyped command, and goes on to the
  // tests below.
  if (wants_command && !left.empty() && left.front().rfind('-', 0) != 0) {
    return UnknownCommand(left.front(), commands, language);
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
    // No stray word was found above, so the subcommand is simply absent. The top-level app has no
    // parent and is named by a fixed string.
    if (wants_command) {
      return Say(language, Msg::kCommandRequired,
                 {deepest.get_parent() == nullptr ? std::string("kt47200m") : deepest.get_name()});
    }
    return Say(language, Msg::kWordRequired, {NameBefore(text, " is required")});
  }
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr && !left.empty()) {
    std::string words;
    for (const std::string& word : left) {
      words += (words.empty() ? "" : " ") + ShownInput(language, word);
    }
    return Say(language, Msg::kNotExpected, {words});
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    return Say(language, Msg::kValueMissing, {NameBefore(text, ": ")});
  }
  if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
    // The separator is ten characters long with its spaces, hence at + 10 for the second option.
    // If it is not found, the parser's own text is returned below.
    const std::size_t at = text.find(" excludes ");
    if (at != std::string::npos) {
      return Say(language, Msg::kExcludes, {text.substr(0, at), text.substr(at + 10)});
    }
  }
  // Value checks word their own texts (option_checks.h), behind the field's name.
  return text;
}

}  // namespace cli
