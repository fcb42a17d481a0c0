/*
 * Chooses the text language from four locale strings. The decision depends on its argument alone;
 * LanguageFromEnvironment merely fills that argument from the process.
 */
#include "kt_common/language.h"

#include <cctype>
#include <cstdlib>

namespace kt::common {

namespace {

// The view points into the environment's own storage, so it must be used before the variable is
// changed.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

bool IsGermanLocaleName(std::string_view name) {
  return name.size() >= 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'd' &&
         std::tolower(static_cast<unsigned char>(name[1])) == 'e' &&
         (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@' || name[2] == '-');
}

}  // namespace

Language LanguageOfLocale(const LocaleEnvironment& environment) {
  std::string_view locale = environment.lcAll;
  if (locale.empty()) {
    locale = environment.lcMessages;
  }
  if (locale.empty()) {
    locale = environment.lang;
  }
  if (locale.empty() || locale == "C" || locale == "POSIX") {
    return Language::kEnglish;
  }
  // Without a colon the whole value is the first entry. "en_GB:de" gives "en_GB"; ":en" gives an
  // empty entry, so the locale decides.
  const std::string_view first = environment.language.substr(0, environment.language.find(':'));
  const std::string_view decisive = first.empty() ? locale : first;
  return IsGermanLocaleName(decisive) ? Language::kGerman : Language::kEnglish;
}

Language LanguageFromEnvironment() {
  return LanguageOfLocale({Environment("LC_ALL"), Environment("LC_MESSAGES"), Environment("LANG"),
                           Environment("LANGUAGE")});
}

}  // namespace kt::common
