/*
 * Tests the conversion between UTF-8 text and the one-byte codes of the RDS character set. Chosen
 * characters are pinned to their codes, and a sweep over the printable codes checks the way there
 * and back. The other tests cover what is refused when encoding and what is shown as an escape
 * when decoding.
 */
#include "rds/charset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct CharCase {
  const char* utf8;
  std::uint8_t code;
};

// Codes from the character table, for the letters users type most and the places where the
// table differs from ASCII.
constexpr CharCase kCharCases[] = {
    {"A", 0x41},      {"z", 0x7A},      {" ", 0x20},      {"\u00E4", 0x91},  // ä
    {"\u00F6", 0x97}, {"\u00FC", 0x99}, {"\u00C4", 0xD1}, {"\u00D6", 0xD7},  // ö ü Ä Ö
    {"\u00DC", 0xD9}, {"\u00DF", 0x8D}, {"\u00E9", 0x82}, {"\u00E8", 0x83},  // Ü ß é è
    {"\u00E7", 0x9B}, {"\u00D1", 0x8A}, {"\u20AC", 0xA9}, {"\u00A3", 0xAA},  // ç Ñ € £
    {"$", 0xAB},      {"\u00A4", 0x24}, {"\u00B0", 0xBB}, {"\u00A7", 0xBF},  // $ ¤ ° §
    {"\u2015", 0x5E}, {"\u2016", 0x60}, {"\u00AF", 0x7E}, {"\u0161", 0xDC},  // ― ‖ ¯ š
    {"\u00F8", 0xF7}, {"\u00C5", 0xE1}, {"\u03B1", 0xA1}, {"\u00BD", 0xBD},  // ø Å α ½
};

TEST(Charset, EncodesEachCharacterToItsCodeAndBack) {
  for (const CharCase& c : kCharCases) {
    const rds::EncodedText encoded = rds::EncodeText(c.utf8);
    ASSERT_TRUE(encoded.Ok()) << c.utf8;
    EXPECT_EQ(encoded.codes, std::string(1, static_cast<char>(c.code))) << c.utf8;
    EXPECT_EQ(rds::DecodeText(encoded.codes), c.utf8);
  }
}

// Tested in one direction only, because 0x8D decodes to the sharp s and the beta does not come
// back.
TEST(Charset, GreekBetaSharesTheCodeOfSharpS) {
  EXPECT_EQ(rds::EncodeText("\u03B2").codes, "\x8D");
}

TEST(Charset, EveryPrintableCodeDecodesToOneCharacterThatEncodesBack) {
  for (unsigned code = 0x20; code <= 0xFE; ++code) {
    if (code == 0x7F) {
      continue;
    }
    const std::string codes(1, static_cast<char>(code));
    const std::string text = rds::DecodeText(codes);
    // The backslash introduces escapes in decoded text, so it comes out doubled; encoding those
    // two characters would not give back the single code.
    if (code == '\\') {
      EXPECT_EQ(text, "\\\\");
      continue;
    }
    EXPECT_EQ(rds::EncodeText(text).codes, codes) << std::hex << code;
  }
}

struct RejectCase {
  const char* utf8;
  char32_t rejected;
  // Counts characters, not bytes, up to and including the rejected one: the radio emoji is four
  // bytes but gives 1.
  std::size_t characters;
};

TEST(Charset, NamesTheFirstCharacterOutsideTheSet) {
  const RejectCase cases[] = {
      {"AB~", U'~', 3},
      {"^", U'^', 1},
      {"a`b", U'`', 2},
      {"x\ty", U'\t', 2},
      {"ok\u263A", U'\u263A', 3},              // ☺
      {"\xF0\x9F\x93\xBB", U'\U0001F4FB', 1},  // a radio emoji
  };
  for (const RejectCase& c : cases) {
    const rds::EncodedText encoded = rds::EncodeText(c.utf8);
    EXPECT_FALSE(encoded.Ok()) << c.utf8;
    ASSERT_TRUE(encoded.rejected.has_value()) << c.utf8;
    EXPECT_EQ(*encoded.rejected, c.rejected) << c.utf8;
    EXPECT_EQ(encoded.characters, c.characters) << c.utf8;
    // Nothing is handed out in part, even where the characters before the rejected one were fine.
    EXPECT_TRUE(encoded.codes.empty());
  }
  // The number is padded to four hexadecimal digits and grows beyond that when needed.
  EXPECT_EQ(rds::CodePointName(U'~'), "U+007E");
  EXPECT_EQ(rds::CodePointName(U'\U0001F4FB'), "U+1F4FB");
}

TEST(Charset, RejectsMalformedUtf8) {
  // In order: a lead byte alone, a stray continuation byte, an overlong form, a surrogate, a byte
  // UTF-8 never uses and a sequence cut short.
  for (const char* text : {"\xC3", "a\x80", "\xC0\xAF", "\xED\xA0\x80", "\xFF", "\xE2\x82"}) {
    const rds::EncodedText encoded = rds::EncodeText(text);
    EXPECT_TRUE(encoded.bad_utf8) << "case " << static_cast<const void*>(text);
    EXPECT_FALSE(encoded.Ok());
  }
}

TEST(Charset, DecodingShowsControlAndUnusedCodesAsEscapes) {
  // The length is given because the zero byte would otherwise end the string after three
  // characters.
  EXPECT_EQ(rds::DecodeText(std::string("Hi\x0D\x00\x7F\xFF", 6)), "Hi\\x0D\\x00\\x7F\\xFF");
}

}  // namespace
