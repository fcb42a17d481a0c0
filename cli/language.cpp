/*
 * Maps the shared library's language choice and the --lang value onto the tool's Language; names
 * match exactly, so "DE" gives nothing.
 */
#include "language.h"

#include "kt_common/language.h"

namespace cli {

Language LanguageFromEnvironment() {
  return kt::common::LanguageFromEnvironment() == kt::common::Language::kGerman
             ? Language::kGerman
             : Language::kEnglish;
}

std::optional<Language> ParseLanguage(std::string_view name) {
  if (name == "de") {
    return Language::kGerman;
  }
  if (name == "en") {
    return Language::kEnglish;
  }
  return std::nullopt;
}

}  // namespace cli
