#include "kt_text/windows1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* windows1252;
  const char* utf8;
};

// The library's German texts, the set's own characters in 80 to 9F, and the unassigned bytes.
constexpr Case kCases[] = {
    {"nicht gen\xFCgend Speicher frei", "nicht genügend Speicher frei"},
    {"\xE4\xF6\xFC\xDF\xC4", "äöüßÄ"},
    {"\x80 \x85 \x9F", "€ … Ÿ"},
    {"\x81\x8D\x8F\x90\x9D", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"plain", "plain"},
};

TEST(Windows1252, DecodesToUtf8) {
  for (const auto& c : kCases) {
    EXPECT_EQ(kt_text::Utf8FromWindows1252(c.windows1252), c.utf8) << c.utf8;
  }
  EXPECT_EQ(kt_text::Utf8FromWindows1252(static_cast<const char*>(nullptr)), "");
}

TEST(Windows1252, EncodesAssignedCharactersBack) {
  for (const auto& c : kCases) {
    if (std::string(c.utf8).find("\uFFFD") == std::string::npos) {
      EXPECT_EQ(kt_text::Windows1252FromUtf8(c.utf8), c.windows1252) << c.utf8;
    }
  }
}

// A malformed sequence gives one replacement for its lead byte and goes on after it.
TEST(Windows1252, ReplacesWhatTheSetLacksAndMalformedUtf8) {
  constexpr Case kReplaced[] = {
      {"?", "\u4E2D"},      // not in the set
      {"?", "\U0001F600"},  // outside the basic plane: one replacement
      {"?", "\u0085"},      // C1 control: its byte means another character
      {"?", "\uFFFD"},      // the stand-in itself
      {"a?(b",
       "a\xC3\x28"
       "b"},                         // bad continuation byte: lead replaced, '(' kept
      {"??", "\xC0\xAF"},            // overlong form of '/'
      {"x??", "x\xE2\x82"},          // cut short at the end
      {"???", "\xED\xA0\x80"},       // surrogate
      {"????", "\xF4\x90\x80\x80"},  // beyond U+10FFFF
  };
  for (const auto& c : kReplaced) {
    EXPECT_EQ(kt_text::Windows1252FromUtf8(c.utf8), c.windows1252) << c.windows1252;
  }
  EXPECT_EQ(kt_text::Windows1252FromUtf8("\u4E2D", '_'), "_");
}

}  // namespace
