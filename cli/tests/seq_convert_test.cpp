// seq convert: group files to hex text and back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "rds/demo_programs.h"
#include "seq/seq_commands.h"
#include "seq_test_files.h"

namespace {

// Builds the string from pointer and length, so zero bytes in the groups do not end it. The result
// is a copy that a test may alter.
std::string Demo(int number) {
  const rds::DemoProgram& demo = rds::DemoProgramFor(number);
  return {reinterpret_cast<const char*>(demo.data), demo.Bytes()};
}

// Drops stdout and returns the exit code. err_text is overwritten, not appended to, so one
// variable can serve several calls and holds the last call's messages.
int Convert(const cli::SeqConvertOptions& options, std::string* err_text = nullptr) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = cli::SeqConvert(options, out, err);
  if (err_text != nullptr) {
    *err_text = err.str();
  }
  return code;
}

TEST(Convert, BinaryToHexAndBackGivesTheSameBytes) {
  for (const int number : {1, 2}) {
    ScratchDir dir;
    const std::string bytes = Demo(number);
    const std::string binary = dir.Write("demo.rds", bytes);
    // The empty third option leaves the direction to be worked out from the input; the last option
    // is whether to skip incomplete lines.
    ASSERT_EQ(Convert({binary, dir.Path("demo.txt"), {}, false}), cli::kExitOk);
    const std::string hex = dir.Read("demo.txt");
    const char* first_lines = number == 1 ? "1234 0548 E705 5A55\n1234 2540 5468 6520\n"
                                          : "1234 0430 E705 5A55\n1234 2430 6765 6E65\n";
    EXPECT_EQ(hex.rfind(first_lines, 0), 0U) << hex;
    ASSERT_EQ(Convert({dir.Path("demo.txt"), dir.Path("back.rds"), {}, false}), cli::kExitOk);
    // The hex text holds only four 16-bit words per group, 64 of its 104 bits. Equal bytes
    // therefore show that the check words were computed anew correctly.
    EXPECT_EQ(dir.Read("back.rds"), bytes);
  }
}

TEST(Convert, HexToBinaryAndBackGivesTheWordsInTheWrittenForm) {
  ScratchDir dir;
  // Lower case, a comment, a blank line and a time behind the words are all accepted, and none of
  // them survives the way back. Both groups are version B: bit 11 of the second word is set in
  // 0BF4 and 2BF3.
  const std::string hex = dir.Write("in.txt",
                                    "# comment\n"
                                    "d3c2 0bf4 d3c2 4142 @ 0.087 s\n"
                                    "\n"
                                    "D3C2 2BF3 D3C2 6869\n");
  ASSERT_EQ(Convert({hex, dir.Path("out.rds"), {}, false}), cli::kExitOk);
  EXPECT_EQ(dir.Read("out.rds").size(), 26U);
  ASSERT_EQ(Convert({dir.Path("out.rds"), dir.Path("again.txt"), {}, false}), cli::kExitOk);
  // Version B groups get C' in block 3; reading them back finds every check word right.
  EXPECT_EQ(dir.Read("again.txt"), "D3C2 0BF4 D3C2 4142\nD3C2 2BF3 D3C2 6869\n");
}

// Text in comments and behind a line's words may be any UTF-8, even where the file's
// length is a whole number of groups.
TEST(Convert, HexTextWithUmlautsIsStillHexText) {
  ScratchDir dir;
  const std::string text = "# Prüfungen\n1234 0548 E705 5A55 Ä Ö\n";
  // Guards the premise: the umlauts take two bytes each, which makes 39 bytes, the length of three
  // groups. Length alone would thus allow binary.
  ASSERT_EQ(text.size() % 13, 0U);
  const std::string hex = dir.Write("in.txt", text);
  ASSERT_EQ(Convert({hex, dir.Path("out.rds"), {}, false}), cli::kExitOk);
  EXPECT_EQ(dir.Read("out.rds").size(), 13U);
}

// Each fault of a hex line is worded after the file and line it stands on.
TEST(Convert, NamesTheFaultOfAHexLine) {
  struct Case {
    const char* text;
    const char* message;  // after "<file>:"
  };
  // Comment lines count in the line number, hence 2 in the first case. Where several blocks are
  // missing, only the first is named.
  const Case cases[] = {
      {"# x\n1234 0548 E705\n", "2: 4 words expected, found 3"},
      {"1234 0548 E7G5 5A55\n", "1: \"E7G5\" is not a word of four hexadecimal digits or ----"},
      {"1234 ---- ---- 5A55\n", "1: block 2 is missing (----)"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::string hex = dir.Write("in.txt", c.text);
    std::string err;
    EXPECT_EQ(Convert({hex, dir.Path("out.rds"), cli::ConvertTarget::kBinary, false}, &err),
              cli::kExitFile);
    // Compares only the start, since a hint may follow on further lines.
    EXPECT_EQ(err.rfind(hex + ":" + c.message + "\n", 0), 0U) << err;
  }
}

TEST(Convert, MissingBlocksAreAnErrorNamingTheLineUnlessSkipped) {
  ScratchDir dir;
  const std::string hex =
      dir.Write("in.txt", "1234 0548 E705 5A55\n1234 2540 ---- 6520\n1234 2541 7175 6963\n");
  std::string err;
  EXPECT_EQ(Convert({hex, dir.Path("out.rds"), {}, false}, &err), cli::kExitFile);
  EXPECT_EQ(err.rfind(hex + ":2: block 3 is missing (----)\n", 0), 0U) << err;
  EXPECT_FALSE(dir.Exists("out.rds"));
  EXPECT_EQ(Convert({hex, dir.Path("out.rds"), {}, true}, &err), cli::kExitOk);
  EXPECT_EQ(dir.Read("out.rds").size(), 26U);
  // The 2 is the number of the line left out, not a count; only one line was incomplete.
  EXPECT_EQ(err, hex + ": lines with missing blocks left out: 2\n");
}

TEST(Convert, FailedCheckWordsBecomeDashesAndExitCode4) {
  ScratchDir dir;
  std::string bytes = Demo(1);
  // Block 2 covers bits 26 to 51 of a group. Byte 4 holds bits 32 to 39, so the flipped bit 33
  // lies inside it and the other three words stay readable.
  bytes[13 + 4] = static_cast<char>(bytes[13 + 4] ^ 0x40);  // group 1, block 2
  const std::string binary = dir.Write("bad.rds", bytes);
  std::string err;
  EXPECT_EQ(Convert({binary, dir.Path("bad.txt"), {}, false}, &err), cli::kExitCheckWords);
  EXPECT_EQ(err, binary + ": group 1, block 2: check word wrong, written as ----\n");
  const std::string hex = dir.Read("bad.txt");
  EXPECT_NE(hex.find("\n1234 ---- 5468 6520\n"), std::string::npos) << hex;
}

TEST(Convert, TheDirectionCanBeForced) {
  ScratchDir dir;
  // 13 printable bytes read as hex text fail; forced to hex they are one group.
  const std::string odd = dir.Write("odd.bin", "ABCDEFGHIJKLM");
  EXPECT_EQ(Convert({odd, dir.Path("x"), {}, false}), cli::kExitFile);
  EXPECT_EQ(Convert({odd, dir.Path("x"), cli::ConvertTarget::kHex, false}), cli::kExitCheckWords);
  // Binary that is not whole groups cannot be forced to hex.
  const std::string short_file = dir.Write("short.bin", std::string(14, '\x01'));
  // The file is one byte longer than a group. Forcing the direction skips the guess, not the check
  // of the length.
  std::string err;
  EXPECT_EQ(Convert({short_file, dir.Path("y"), cli::ConvertTarget::kHex, false}, &err),
            cli::kExitFile);
  EXPECT_NE(err.find("14 bytes is not a whole number of 13-byte groups"), std::string::npos);
}

}  // namespace
