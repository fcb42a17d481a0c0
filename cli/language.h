// The language of the tool's messages: German for a German locale, English otherwise, as the
// control program decides; the --lang option overrides.
#ifndef CLI_LANGUAGE_H
#define CLI_LANGUAGE_H

#include <optional>
#include <string_view>

namespace cli {

enum class Language { kEnglish, kGerman };

// The locale's language from the environment, as kt::common::LanguageFromEnvironment decides.
Language LanguageFromEnvironment();

// --lang's "de" or "en"; nothing for anything else (no option given).
std::optional<Language> ParseLanguage(std::string_view name);

}  // namespace cli

#endif  // CLI_LANGUAGE_H
