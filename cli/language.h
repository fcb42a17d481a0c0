// The language of the tool's messages: German for a German locale, English otherwise, as the
// control program decides; the --lang option overrides.
#ifndef CLI_LANGUAGE_H
#define CLI_LANGUAGE_H

#include <optional>
#include <string_view>

#include "rds/seq_messages.h"

namespace cli {

// The same choice as the `seq` commands' texts, so that they follow the tool's language.
using Language = rds::SeqLanguage;

// The locale's language from the environment: LC_ALL, else LC_MESSAGES, else LANG names
// the locale; an unset, "C" or "POSIX" locale is English. For any other locale the first
// entry of LANGUAGE, when set, names the language instead. German when that starts with
// "de".
Language LanguageFromEnvironment();

// --lang's "de" or "en"; nothing for anything else (no option given).
std::optional<Language> ParseLanguage(std::string_view name);

}  // namespace cli

#endif  // CLI_LANGUAGE_H
