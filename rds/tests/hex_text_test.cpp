/*
 * Checks the text form of groups, four hexadecimal words to a line, in both directions: against
 * literal lines, by writing and reading back, and by parsing one text whole and in pieces.
 * ParseHexText takes a complete text and returns the groups, the skipped lines and the first fault
 * together. HexTextParser instead adds to vectors the caller owns with each Feed, and is closed by
 * Finish after the last piece. The flag of ParseHexText decides whether a line with a missing
 * block is a fault or is skipped.
 */
#include "rds/hex_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rds/group.h"

namespace {

using rds::Group;

TEST(HexText, WritesFourWordsAndDashesForFailedBlocks) {
  rds::ReceivedGroup received =
      rds::UnpackGroup(rds::PackGroup(Group{{0x12, 0xAB0, 0xFFFF, 0}}).data());
  EXPECT_EQ(rds::HexLine(received), "0012 0AB0 FFFF 0000");
  // Bit i stands for block i + 1, so bits 1 and 3 put dashes in place of blocks 2 and 4.
  received.failed_blocks = 0b1010;
  EXPECT_EQ(rds::HexLine(received), "0012 ---- FFFF ----");
}

TEST(HexText, ReadsWordsIgnoringCommentsBlankLinesAndTrailingText) {
  // The three group lines also cover a tab between words, a CR LF ending, lower-case digits and a
  // last line without a newline.
  const rds::HexText text = rds::ParseHexText(
      "# recorded 2000-01-01\n"
      "1234 0548 E705 5A55\n"
      "\n"
      "   \t\n"
      "1234\t2540 5468 6520 @12.5s rest ignored\r\n"
      "  # indented comment\n"
      "d3c2 2bf3 d3c2 6869",
      false);
  ASSERT_TRUE(text.ok) << text.error.line;
  EXPECT_EQ(text.groups, (std::vector<Group>{Group{{0x1234, 0x0548, 0xE705, 0x5A55}},
                                             Group{{0x1234, 0x2540, 0x5468, 0x6520}},
                                             Group{{0xD3C2, 0x2BF3, 0xD3C2, 0x6869}}}));
}

struct BadLine {
  const char* text;
  // Counted from 1, blank and comment lines included.
  std::size_t line;
  rds::HexFault fault;
  const char* detail;  // what the fault names
};

TEST(HexText, NamesTheLineOfTheFirstFault) {
  // A malformed word and a short line both outrank a missing block, even one further left: "----
  // 0548 E705" gives too few words, with the 3 words found as its detail. For a missing block the
  // detail is the block's position from 1.
  const BadLine cases[] = {
      {"1234 0548 E705 5A55\n1234 0548 ---- 5A55\n", 2, rds::HexFault::kMissingBlock, "3"},
      {"1234 ---- ---- 5A55\n", 1, rds::HexFault::kMissingBlock, "2"},  // the first one
      {"---- 0548 E705\n", 1, rds::HexFault::kTooFewWords, "3"},
      {"---- 0548 E7G5 5A55\n", 1, rds::HexFault::kBadWord, "E7G5"},
      {"# x\n1234 0548 E705\n", 2, rds::HexFault::kTooFewWords, "3"},
      {"1234 0548 E7G5 5A55\n", 1, rds::HexFault::kBadWord, "E7G5"},
      {"1234 548 E705 5A55\n", 1, rds::HexFault::kBadWord, "548"},
      {"\n\n12345 0548 E705 5A55\n", 3, rds::HexFault::kBadWord, "12345"},
  };
  for (const BadLine& c : cases) {
    const rds::HexText text = rds::ParseHexText(c.text, false);
    EXPECT_FALSE(text.ok) << c.text;
    EXPECT_EQ(text.error.line, c.line) << c.text;
    EXPECT_EQ(text.error.fault, c.fault) << c.text;
    EXPECT_EQ(text.error.detail, c.detail) << c.text;
    // In the first case a good line comes before the fault, and its group is held back too.
    EXPECT_TRUE(text.groups.empty());
  }
}

TEST(HexText, SkipsIncompleteLinesWhenAskedAndNotesThem) {
  const rds::HexText text =
      rds::ParseHexText("---- 0548 E705 5A55\n1234 2540 5468 6520\n1234 2541 7175 ----\n", true);
  ASSERT_TRUE(text.ok);
  EXPECT_EQ(text.groups, (std::vector<Group>{Group{{0x1234, 0x2540, 0x5468, 0x6520}}}));
  EXPECT_EQ(text.skipped_lines, (std::vector<std::size_t>{1, 3}));
  // A malformed word is still an error.
  EXPECT_FALSE(rds::ParseHexText("---- 0548 xyz 5A55\n", true).ok);
}

TEST(HexText, WriteThenReadGivesTheSameGroups) {
  std::vector<Group> groups;
  for (unsigned i = 0; i < 50; ++i) {
    // From i = 14 on the product passes 16 bits and the cast keeps the low half: 69314 becomes
    // 3778.
    const auto w = static_cast<std::uint16_t>(i * 0x1357U);
    groups.push_back(Group{{w, static_cast<std::uint16_t>(~w), static_cast<std::uint16_t>(w << 3),
                            static_cast<std::uint16_t>(i)}});
  }
  std::string text;
  for (const Group& g : groups) {
    text += rds::HexLine(rds::UnpackGroup(rds::PackGroup(g).data())) + "\n";
  }
  const rds::HexText parsed = rds::ParseHexText(text, false);
  ASSERT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.groups, groups);
}

// Text that comes in pieces, split anywhere, reads as the whole does. A line longer than
// kHexLineBytes is read up to there, and a bad word cut there is counted whole.
TEST(HexText, ReadsTextInPiecesAsAWhole) {
  const std::string text = "# c\n1234 0548 E705 5A55 " + std::string(10000, 'x') +
                           "\n\n1234 0548 E705 5A55\nD3C2 2BF3 D3C2 " +
                           std::string(rds::kHexLineBytes, 'y') + " z\n";
  const rds::HexText whole = rds::ParseHexText(text, false);
  ASSERT_FALSE(whole.ok);
  EXPECT_EQ(whole.error.line, 5U);
  EXPECT_EQ(whole.error.fault, rds::HexFault::kBadWord);
  // The three words before it take 15 bytes with their blanks, which leaves kHexLineBytes - 15
  // bytes of the long word within the limit.
  EXPECT_EQ(whole.error.detail, std::string(rds::kHexLineBytes - 15, 'y'));
  EXPECT_EQ(whole.error.word_bytes, rds::kHexLineBytes);
  const std::string good = text.substr(0, text.find("D3C2"));
  // One byte splits every word, seven moves the cut about within words, and the last size makes a
  // piece longer than the line limit.
  for (const std::size_t size : {std::size_t{1}, std::size_t{7}, rds::kHexLineBytes + 3}) {
    rds::HexTextParser parser(false);
    std::vector<Group> groups;
    std::vector<std::size_t> skipped;
    for (std::size_t pos = 0; pos < good.size(); pos += size) {
      ASSERT_TRUE(parser.Feed(std::string_view(good).substr(pos, size), groups, skipped));
    }
    ASSERT_TRUE(parser.Finish(groups, skipped));
    EXPECT_EQ(groups, (std::vector<Group>(2, Group{{0x1234, 0x0548, 0xE705, 0x5A55}}))) << size;
  }
}

}  // namespace
