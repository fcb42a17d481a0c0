/*
 * Checks the language choice in two steps: a table of made-up environments goes straight to
 * LanguageOfLocale, then a second test sets real variables and goes through
 * LanguageFromEnvironment. The second changes the environment of the whole test process.
 */
#include "kt_common/language.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kt::common {
namespace {

TEST(LanguageTest, DecidedByTheLocaleVariables) {
  struct Case {
    LocaleEnvironment environment;  // LC_ALL, LC_MESSAGES, LANG, LANGUAGE
    Language expected;
  };
  // "dez" shows that the letters "de" alone are not enough without a separator after them. With
  // LANGUAGE "de", a "POSIX" or empty locale still gives English, whereas "en_US.UTF-8" gives way
  // to it.
  const Case cases[] = {
      {{"", "", "", ""}, Language::kEnglish},
      {{"", "", "de_DE.UTF-8", ""}, Language::kGerman},
      {{"", "", "de", ""}, Language::kGerman},
      {{"", "", "de_AT@euro", ""}, Language::kGerman},
      {{"", "", "DE_ch", ""}, Language::kGerman},
      {{"", "", "en_US.UTF-8", ""}, Language::kEnglish},
      {{"", "", "dez", ""}, Language::kEnglish},
      {{"", "de_DE.UTF-8", "en_US.UTF-8", ""}, Language::kGerman},
      {{"en_GB.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", ""}, Language::kEnglish},
      {{"C", "", "de_DE.UTF-8", ""}, Language::kEnglish},
      {{"POSIX", "", "", "de"}, Language::kEnglish},
      {{"", "", "", "de"}, Language::kEnglish},
      {{"", "", "en_US.UTF-8", "de:en"}, Language::kGerman},
      {{"", "", "de_DE.UTF-8", "en_GB:de"}, Language::kEnglish},
      {{"", "", "de_DE.UTF-8", ":en"}, Language::kGerman},
  };
  for (const Case& c : cases) {
    const LocaleEnvironment& e = c.environment;
    EXPECT_EQ(LanguageOfLocale(e), c.expected)
        << "LC_ALL=" << e.lcAll << " LC_MESSAGES=" << e.lcMessages << " LANG=" << e.lang
        << " LANGUAGE=" << e.language;
  }
}

TEST(LanguageTest, ReadsTheProcessEnvironment) {
  // Values inherited from the caller would outrank LANG and decide the result, so they are removed
  // first.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
    ASSERT_EQ(unsetenv(name), 0);
  }
  ASSERT_EQ(setenv("LANG", "de_DE.UTF-8", 1), 0);
  EXPECT_EQ(LanguageFromEnvironment(), Language::kGerman);
  // LANG is still German here, so English proves that LC_MESSAGES goes before it.
  ASSERT_EQ(setenv("LC_MESSAGES", "C", 1), 0);
  EXPECT_EQ(LanguageFromEnvironment(), Language::kEnglish);
  ASSERT_EQ(unsetenv("LC_MESSAGES"), 0);
  ASSERT_EQ(unsetenv("LANG"), 0);
}

}  // namespace
}  // namespace kt::common
