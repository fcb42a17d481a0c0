/*
 * Tests the trace format in both directions: bytes to text, times to six decimals, and lines that
 * must be refused. Most expectations are literal text, so they pin the format itself and not just
 * that writer and reader agree.
 */
#include "kt_common/trace_record.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using kt::common::AppendRecord;
using kt::common::ParseRecord;
using std::chrono::microseconds;

struct EscapeCase {
  std::string bytes;
  std::string text;
};

// Every byte value is written as text and read back as the same byte.
TEST(TraceRecord, EveryByteSurvivesTheText) {
  std::string all;
  for (int value = 0; value < 256; ++value) {
    all += static_cast<char>(value);
  }
  std::string line;
  AppendRecord(line, microseconds(1), '<', all);
  ASSERT_EQ(line.back(), '\n');
  // ParseRecord expects the line without its end.
  line.pop_back();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(line.find('\r'), std::string::npos);
  const auto record = ParseRecord(line);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->kind, '<');
  EXPECT_EQ(record->text, all);
  EXPECT_EQ(record->time, microseconds(1));
}

TEST(TraceRecord, EscapesAsDocumented) {
  const EscapeCase cases[] = {
      {"FLAGS\r\n", "FLAGS\\r\\n"},        {"\x11", "\\x11"}, {"a\\b", "a\\\\b"},
      {"\x7F\x80\xFF", "\\x7F\\x80\\xFF"}, {" ~", " ~"},      {"", ""},
  };
  for (const auto& c : cases) {
    std::string out;
    kt::common::AppendEscaped(out, c.bytes);
    EXPECT_EQ(out, c.text) << c.text;
  }
}

TEST(TraceRecord, TimesHaveSixDecimals) {
  std::string out;
  // The 999 nanoseconds are cut off, not rounded up, which leaves 41733 microseconds.
  AppendRecord(out, std::chrono::nanoseconds(41'733'999), '#', "KT_GetState");
  AppendRecord(out, std::chrono::seconds(3725), '>', "X");
  // A negative time comes out as zero.
  AppendRecord(out, std::chrono::nanoseconds(-5), '#', "");
  EXPECT_EQ(out, "0.041733 # KT_GetState\n3725.000000 > X\n0.000000 # \n");
}

TEST(TraceRecord, RefusesWhatIsNoRecord) {
  // Mostly one defect to a line: five decimals put the kind where the blank belongs, and ">X"
  // lacks the blank after the kind. The last two separate a value at the bound on seconds from one
  // that does not fit in 64 bits.
  const char* lines[] = {
      "",
      "0.041733",
      "0.041733 ",
      "0.04173 > X",
      ".041733 > X",
      "x.041733 > X",
      "0.041733 ? X",
      "0.041733 >X",
      "0.041733 > \\q",
      "0.041733 > \\x4",
      "0.041733 > \\",
      "1000000000.000000 # too late",
      "888888888888888888888.000000 # far too late",
  };
  for (const char* line : lines) {
    EXPECT_FALSE(ParseRecord(line)) << line;
  }
  const auto empty = ParseRecord("1.500000 #");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->text, "");
  // Only the raw carriage return at the end is dropped; the escaped one belongs to the bytes and
  // stays.
  const auto windows = ParseRecord("1.500000 > A\\r\\n\r");
  ASSERT_TRUE(windows);
  EXPECT_EQ(windows->text, "A\r\n");
  EXPECT_EQ(windows->time, microseconds(1'500'000));
}

}  // namespace
