// The language of the texts: German for a German locale, English otherwise.
#ifndef KT_COMMON_LANGUAGE_H
#define KT_COMMON_LANGUAGE_H

#include <string_view>

namespace kt::common {

enum class Language { kEnglish, kGerman };

// What the locale variables say; an unset variable is empty. LC_ALL, else LC_MESSAGES,
// else LANG names the locale; an empty, "C" or "POSIX" locale is English. For any other
// locale the first entry of LANGUAGE, when there is one, names the language instead.
// German when that name is "de" or starts with "de" and '_', '.', '@' or '-' (any case).
struct LocaleEnvironment {
  std::string_view lcAll;
  std::string_view lcMessages;
  std::string_view lang;
  std::string_view language;
};
Language LanguageOfLocale(const LocaleEnvironment& environment);

// The same from the process's environment.
Language LanguageFromEnvironment();

}  // namespace kt::common

#endif  // KT_COMMON_LANGUAGE_H
