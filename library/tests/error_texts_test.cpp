// Result code texts, byte for byte, and the message language rules.
#include <gtest/gtest.h>

#include <string>

#include "rds_kt47200m.h"

namespace {

// One expected result code with its text in both languages. The numbers are written out instead of
// the header's constants, so a changed constant value does not alter what is tested.
struct Row {
  int code;
  const char* german;  // Windows-1252
  const char* english;
};

const Row kRows[] = {
    {0, "kein Fehler", "no error"},
    {-1, "Funktionsargument hat unerlaubten Wert.", "Function argument has an invalid value."},
    {-2, "Serielle Schnittstelle konnte nicht initialisiert werden.",
     "The serial interface could not be intialized."},
    {-3, "Kommando zum Coder kann nicht geschrieben werden.",
     "Command could not be written to the RDS-coder."},
    {-4, "keine Antwort vom VUV-Ovure", "no answer from the RDS-coder"},
    {-5, "nicht gen\xFCgend Speicher frei im VUV-Ovure", "not enough memory free in the RDS-coder"},
    {-6, "Programmplatz ist noch belegt.", "The program slot is still occupied."},
    {-7, "Programmplatz wurde falsch programmiert.", "The program slot was programmed faulty."},
    {-8, "Programmplatz ist nicht belegt.", "The program slot is not occupied."},
};
// A hex escape runs on over every hex digit that follows. This one ends properly because "h" is
// not a hex digit; a letter from a to f there would need a split string.
const char* const kUnspecifiedGerman = "nicht n\xE4her spezifizierter Fehler";
const char* const kUnspecifiedEnglish = "unspecified error";

TEST(ErrorTexts, EveryCodeInBothLanguages) {
  for (const Row& row : kRows) {
    EXPECT_EQ(std::string(KT_ErrorMsg(row.code, 2)), row.german) << row.code;
    EXPECT_EQ(std::string(KT_ErrorMsg(row.code, 1)), row.english) << row.code;
  }
  // The codes 1 and -9 are the nearest neighbours of the known range from -8 to 0.
  for (const int code : {1, -9, 100, -1000}) {
    EXPECT_EQ(std::string(KT_ErrorMsg(code, 2)), kUnspecifiedGerman) << code;
    EXPECT_EQ(std::string(KT_ErrorMsg(code, 1)), kUnspecifiedEnglish) << code;
  }
}

TEST(ErrorTexts, UmlautsAreSingleWindows1252Bytes) {
  const std::string text = KT_ErrorMsg(-5, 2);
  EXPECT_NE(text.find('\xFC'), std::string::npos);
  EXPECT_EQ(text.find("\xC3\xBC"), std::string::npos);  // not UTF-8
}

TEST(ErrorTexts, LanguageIsStoredOnlyWhenPositive) {
  // The language is passed explicitly because the stored one outlasts a call and may come from an
  // earlier test. Each later call with 0 or a negative language shows what the last positive one
  // left behind.
  ASSERT_STREQ(KT_ErrorMsg(0, 1), "no error");
  EXPECT_STREQ(KT_ErrorMsg(-3, 0), "Command could not be written to the RDS-coder.");

  EXPECT_STREQ(KT_ErrorMsg(0, 2), "kein Fehler");
  EXPECT_STREQ(KT_ErrorMsg(-1, 0), "Funktionsargument hat unerlaubten Wert.");

  EXPECT_STREQ(KT_ErrorMsg(-1, 1), "Function argument has an invalid value.");
  EXPECT_STREQ(KT_ErrorMsg(-2, 0), "The serial interface could not be intialized.");

  EXPECT_STREQ(KT_ErrorMsg(-6, 7), "Programmplatz ist noch belegt.");   // 7 is German
  // The 7 of the call before was stored, and -5 neither replaces it nor counts as a language
  // itself.
  EXPECT_STREQ(KT_ErrorMsg(-6, -5), "Programmplatz ist noch belegt.");  // stored one
  EXPECT_STREQ(KT_ErrorMsg(1, 0), kUnspecifiedGerman);
  EXPECT_STREQ(KT_ErrorMsg(-9, 0), kUnspecifiedGerman);

  EXPECT_STREQ(KT_ErrorMsg(0, 1), "no error");
  EXPECT_STREQ(KT_ErrorMsg(1, -5), kUnspecifiedEnglish);
}

TEST(ErrorTexts, TextsAreConstantsOfTheLibrary) {
  // This compares the two addresses and not the characters, so the text must not be built anew for
  // each call.
  EXPECT_EQ(KT_ErrorMsg(-4, 1), KT_ErrorMsg(-4, 1));
}

}  // namespace
