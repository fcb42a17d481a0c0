// Command formats and reply parsing, without a port.
#include "protocol.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace kt::protocol {
namespace {

// The value is rounded to the nearest tenth, not cut: 98.46 goes out as 98.5, where cutting would
// give 98.4, and 99.94 goes down to 99.9.
TEST(CommandFormat, FrequencyHasOneDecimalAndAPoint) {
  EXPECT_EQ(FrequencyCommand(KT_FREQ_B, 108.0), "FREQ B108.0\r\n");
  EXPECT_EQ(FrequencyCommand(KT_FREQ_A, 87.5), "FREQ A87.5\r\n");
  EXPECT_EQ(FrequencyCommand(KT_FREQ_A, 98.46), "FREQ A98.5\r\n");
  EXPECT_EQ(FrequencyCommand(KT_FREQ_A, 99.94), "FREQ A99.9\r\n");
}

// German number formatting writes a decimal comma, so a formatter that followed LC_NUMERIC would
// send "98,5".
TEST(CommandFormat, FrequencyIgnoresTheProcessLocale) {
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (german == nullptr) {
    german = std::setlocale(LC_NUMERIC, "de_DE");
  }
  const std::string command = FrequencyCommand(KT_FREQ_A, 98.5);
  // The locale belongs to the whole process, so it is put back before the skip or the check can
  // end the test; later tests would otherwise run under it.
  std::setlocale(LC_NUMERIC, "C");
  // A null result means setlocale changed nothing, so the command was built under the old locale
  // and proves nothing here.
  if (german == nullptr) {
    GTEST_SKIP() << "no German locale installed";
  }
  EXPECT_EQ(command, "FREQ A98.5\r\n");
}

// The two frequency switches act as a pair: turning one off selects the other, so A off gives
// "FREQ B". The other switches send their own keyword with 1 or 0.
TEST(CommandFormat, EverySwitchCommand) {
  struct Case {
    enmKT_switches which;
    bool on;
    const char* expected;
  };
  const Case cases[] = {
      {KT_FREQ_A, true, "FREQ A\r\n"}, {KT_FREQ_A, false, "FREQ B\r\n"},
      {KT_FREQ_B, true, "FREQ B\r\n"}, {KT_FREQ_B, false, "FREQ A\r\n"},
      {KT_SK, true, "SK 1\r\n"},       {KT_SK, false, "SK 0\r\n"},
      {KT_BK, true, "BK 1\r\n"},       {KT_DK, false, "DK 0\r\n"},
      {KT_PILOT, true, "PILOT 1\r\n"}, {KT_STEREO, false, "STEREO 0\r\n"},
      {KT_ST1L, true, "ST1L 1\r\n"},   {KT_ST1R, false, "ST1R 0\r\n"},
      {KT_ST2L, true, "ST2L 1\r\n"},   {KT_ST2R, true, "ST2R 1\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SwitchCommand(c.which, c.on), c.expected) << c.which << ' ' << c.on;
  }
}

TEST(CommandFormat, SlotCommandsAndUploadHeader) {
  EXPECT_EQ(SelectCommand(0), "PROG 0\r\n");
  EXPECT_EQ(SelectCommand(63), "PROG 63\r\n");
  EXPECT_EQ(DeleteCommand(5), "PROG 5 0\r\n");
  // The header ends in a space and has no line end, and an empty name still keeps both spaces
  // around it.
  EXPECT_EQ(UploadHeader(5, 221, 1, 0, "########"), "PROG 5 221 1 0 ######## ");
  EXPECT_EQ(UploadHeader(5, 26, 1, 0, ""), "PROG 5 26 1 0  ");
  EXPECT_EQ(HexByte(0x00), "00");
  EXPECT_EQ(HexByte(0x0A), "0A");
  EXPECT_EQ(HexByte(0xFF), "FF");
}

// A keyword that is absent gives -1, which keeps "not reported" apart from 0, "off". For the
// program number a separate flag says whether one was read.
TEST(StatusLine, KeywordValuesAndMissingKeywords) {
  const StatusReport r = ParseStatusLine("SK=1 DK=0 ST1L=1 STEREO=1 PILOT=0 FA=1 FB=0 PROG= 12");
  EXPECT_EQ(r.signals.sk, 1);
  EXPECT_EQ(r.signals.bk, -1);
  EXPECT_EQ(r.signals.dk, 0);
  EXPECT_EQ(r.signals.st1l, 1);
  EXPECT_EQ(r.signals.st1r, -1);
  EXPECT_EQ(r.signals.stereo, 1);
  EXPECT_EQ(r.signals.pilot, 0);
  EXPECT_EQ(r.fa, 1);
  EXPECT_EQ(r.fb, 0);
  EXPECT_TRUE(r.hasProg);
  EXPECT_EQ(r.prog, 12);
}

TEST(StatusLine, ValueRules) {
  // Any separator; only "1" is on; a value beyond the line's end is off;
  // the first occurrence counts.
  EXPECT_EQ(ParseStatusLine("SK:1").signals.sk, 1);
  EXPECT_EQ(ParseStatusLine("SK 2").signals.sk, 0);
  EXPECT_EQ(ParseStatusLine("SK=").signals.sk, 0);
  EXPECT_EQ(ParseStatusLine("SK").signals.sk, 0);
  EXPECT_EQ(ParseStatusLine("SK=0 SK=1").signals.sk, 0);
  EXPECT_EQ(ParseStatusLine("PILOT=1").signals.pilot, 1);
  EXPECT_FALSE(ParseStatusLine("PROG=").hasProg);
  EXPECT_FALSE(ParseStatusLine("PROG=x5").hasProg);
  EXPECT_FALSE(ParseStatusLine("SK=1").hasProg);
}

TEST(FrequencyLine, TenthsOfMegahertzWithinTheBand) {
  struct Case {
    const char* line;
    double fa;
    double fb;
  };
  // The number is divided by ten and then held to 87.5 through 108.0, so 874 (87.4) and 1081
  // (108.1) become -1. Further digits survive: 985.4 gives 98.54. The nan case matters because nan
  // compares false with everything, so a check that only rejects "too low" or "too high" would let
  // it pass.
  const Case cases[] = {
      {"FA=985 FB=1023", 98.5, 102.3},
      {"FA=875 FB=1080", 87.5, 108.0},
      {"FA=874 FB=1081", -1.0, -1.0},
      {"FA=985", 98.5, -1.0},
      {"FB=  1000 FA= 999", 99.9, 100.0},
      {"FA=985.4 FB=x", 98.54, -1.0},
      {"FA=", -1.0, -1.0},
      {"FA=nan FB=inf", -1.0, -1.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(ParseFrequency(c.line, "FA"), c.fa) << c.line;
    EXPECT_DOUBLE_EQ(ParseFrequency(c.line, "FB"), c.fb) << c.line;
  }
  // The band edges are exact, not off by a rounding step.
  EXPECT_EQ(ParseFrequency("FA=1080", "FA"), 108.0);
  EXPECT_EQ(ParseFrequency("FA=875", "FA"), 87.5);
}

TEST(EntryLine, FieldsAndNameRule) {
  struct Case {
    const char* line;
    int slot;
    const char* name;
    int next, times, bytes, groups;
  };
  // Underscores in a name become spaces, trailing ones are dropped, and the name is cut to eight
  // characters. Groups are whole blocks of 13 bytes: 135 bytes give 10, and 3 bytes give 0.
  // Numbers missing at the end of a line read as 0.
  const Case cases[] = {
      {"5 AB_CD___ 0 1 130", 5, "AB CD", 0, 1, 130, 10},
      {"7 ________ 3 2 135", 7, "", 3, 2, 135, 10},
      {"12 A_B 0 0 26", 12, "A B", 0, 0, 26, 2},
      {"63  MY_PROG  1   99  13000", 63, "MY PROG", 1, 99, 13000, 1000},
      {"0 END 0 0 0", 0, "END", 0, 0, 0, 0},
      {"9 LONGNAMEXY 1 2 3", 9, "LONGNAME", 1, 2, 3, 0},
      {"4 SHORT", 4, "SHORT", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    sKT_ProgSlot r{};
    ASSERT_TRUE(ParseEntryLine(c.line, r)) << c.line;
    EXPECT_EQ(r.slot, c.slot) << c.line;
    EXPECT_STREQ(r.name, c.name) << c.line;
    EXPECT_EQ(r.next, c.next) << c.line;
    EXPECT_EQ(r.times, c.times) << c.line;
    EXPECT_EQ(r.bytes, c.bytes) << c.line;
    EXPECT_EQ(r.groups, c.groups) << c.line;
  }
}

TEST(EntryLine, ALineWithoutANumberIsNoEntry) {
  sKT_ProgSlot r{};
  // The preset slot shows that a rejected line leaves the caller's entry number untouched.
  r.slot = 42;
  EXPECT_FALSE(ParseEntryLine("FREE=100", r));
  EXPECT_FALSE(ParseEntryLine("ERROR", r));
  EXPECT_EQ(r.slot, 42);
}

// The return value tells only whether this is a FREE line; whether its number is usable shows in
// bytes, which becomes -1 if not.
TEST(FreeLine, OnlyFreeEqualsANumber) {
  int bytes = -7;
  EXPECT_TRUE(ParseFreeLine("FREE=900", bytes));
  EXPECT_EQ(bytes, 900);
  EXPECT_TRUE(ParseFreeLine("FREE=0", bytes));
  EXPECT_EQ(bytes, 0);
  bytes = -7;
  EXPECT_FALSE(ParseFreeLine("MEM=900", bytes));
  EXPECT_EQ(bytes, -7);
  // A value that is no amount of memory is unknown.
  for (const char* line : {"FREE=", "FREE=99999999999", "FREE=-3", "FREE=-1", "FREE=x12"}) {
    // Set anew for each line, so that a -1 left by the line before cannot pass for this one's
    // result.
    bytes = -7;
    EXPECT_TRUE(ParseFreeLine(line, bytes)) << line;
    EXPECT_EQ(bytes, -1) << line;
  }
}

}  // namespace
}  // namespace kt::protocol
