#include "language.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace cli {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool IsGermanLocaleName(std::string_view name) {
  return name.size() >= 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'd' &&
         std::tolower(static_cast<unsigned char>(name[1])) == 'e' &&
         (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@' || name[2] == '-');
}

}  // namespace

Language LanguageFromEnvironment() {
  std::string locale = Environment("LC_ALL");
  if (locale.empty()) {
    locale = Environment("LC_MESSAGES");
  }
  if (locale.empty()) {
    locale = Environment("LANG");
  }
  if (locale.empty() || locale == "C" || locale == "POSIX") {
    return Language::kEnglish;
  }
  const std::string languages = Environment("LANGUAGE");
  const std::string first = languages.substr(0, languages.find(':'));
  const std::string& decisive = first.empty() ? locale : first;
  return IsGermanLocaleName(decisive) ? Language::kGerman : Language::kEnglish;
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
