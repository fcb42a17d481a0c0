// Inputs meant to break the seq commands: nesting that would overflow the TOML parser's stack,
// files that are no regular files or too long to read, faults by the thousand, and values
// that would drive the terminal or flood it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "rds/group.h"
#include "rds/input_bounds.h"
#include "seq/seq_commands.h"
#include "seq_test_files.h"

namespace {

struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

// Calls the command inside the test process with two string streams, so ordinary output and
// messages are caught separately and can be compared byte for byte.
template <typename Command, typename Options>
Result RunCommand(Command command, const Options& options) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = command(options, out, err);
  return {code, out.str(), err.str()};
}

// Writes the description to d.toml and names d.rds as output. Both names are fixed, so a test can
// expect the d.toml path in a message and look for d.rds to see whether anything was written.
Result Build(const ScratchDir& dir, std::string_view toml,
             cli::Language language = cli::Language::kEnglish) {
  return RunCommand(cli::SeqBuild,
                    cli::SeqBuildOptions{dir.Write("d.toml", toml), dir.Path("d.rds"), language});
}

// An empty `to` leaves the choice of format to the command; the tests that rely on this give the
// output a .txt or .rds name.
Result Convert(const std::string& input, const std::string& output,
               std::optional<cli::ConvertTarget> to = {}, bool skip_incomplete = false) {
  return RunCommand(cli::SeqConvert, cli::SeqConvertOptions{input, output, to, skip_incomplete});
}

// The separator goes between copies, not after the last: three times "a" with "." gives "a.a.a",
// and zero times gives an empty string.
std::string Repeat(std::string_view text, std::size_t times, std::string_view separator = "") {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) {
    out += i == 0 ? "" : separator;
    out += text;
  }
  return out;
}

// Counts newlines, so a last line without one is not counted. The result is a string, hence
// comparisons such as "11".
std::string Lines(const std::string& text) {
  return std::to_string(std::count(text.begin(), text.end(), '\n'));
}

// Group files of `groups` copies of one good group; `corrupt` flips a bit of block 1 in each.
std::string GroupFile(std::size_t groups, bool corrupt) {
  rds::Group group;
  group.blocks = {0xD3C2, 0x0548, 0xE705, 0x5A55};
  rds::GroupBytes packed = rds::PackGroup(group);
  // The bit is flipped after packing, so the data no longer fits the check word already packed
  // with it.
  if (corrupt) {
    packed[1] ^= 0x80U;
  }
  // The length is passed explicitly because packed groups are binary and may hold zero bytes, at
  // which a plain C string would end.
  return Repeat({reinterpret_cast<const char*>(packed.data()), packed.size()}, groups);
}

struct DeepCase {
  const char* name;
  std::string toml;
  int line;
};

TEST(HostileInput, NestingBeyondTheBoundIsRefusedBeforeParsing) {
  const std::string parts = Repeat("a", 50000, ".");
  const DeepCase cases[] = {
      {"dotted key", "pi = 1\n" + parts + " = 1\n", 2},
      {"table header", "pi = 1\n[" + parts + "]\n", 2},
      {"array of tables", "pi = 1\n[[" + parts + "]]\nx = 1\n", 2},
      {"dotted key in an inline table", "pi = 1\nx = {" + parts + " = 1}\n", 2},
      {"arrays", "pi = 1\nx = " + Repeat("[", 50000) + Repeat("]", 50000) + "\n", 2},
      {"inline tables", "pi = 1\nx = " + Repeat("{a = ", 50000) + "1" + Repeat("}", 50000), 2},
      {"header and key together",
       "pi = 1\n[" + Repeat("a", 20, ".") + "]\n\n" + Repeat("b", 20, ".") + " = 1\n", 4},
  };
  for (const DeepCase& c : cases) {
    // A new directory for each case, so a d.rds left by one case cannot be mistaken for the output
    // of the next.
    ScratchDir dir;
    const Result r = Build(dir, c.toml);
    EXPECT_EQ(r.code, cli::kExitFile) << c.name;
    EXPECT_EQ(r.err, dir.Path("d.toml") + ":" + std::to_string(c.line) +
                         ": nested more than 32 levels deep (dotted keys, table headers, arrays, "
                         "inline tables)\n")
        << c.name;
    EXPECT_FALSE(dir.Exists("d.rds")) << c.name;
  }
}

// Dots in strings, numbers and comments are no nesting.
TEST(HostileInput, DotsOutsideKeysAreNoNesting) {
  ScratchDir dir;
  // 30 letters with 29 dots. The comment below joins two such runs, 59 dots in all, and would
  // exceed 32 levels if comment text were counted. The ps value stays valid too: TOML drops the
  // newline right after the opening quotes, which leaves "a.a.a.a", 7 of the 8 characters allowed.
  const std::string dots = Repeat("x", 30, ".");
  const Result r = Build(dir, "pi = 1 # " + dots + "." + dots + "\nrt = \"" + dots +
                                  "\"\nps = \"\"\"\n" + Repeat("a", 4, ".") +
                                  "\"\"\"\n\"af\" = [98.3, 88.0, 101.1]\n[schedule]\nps = 2\n");
  EXPECT_EQ(r.code, cli::kExitOk) << r.err;
}

TEST(HostileInput, InputsThatAreNoRegularFilesAreRefused) {
  ScratchDir dir;
  // /dev/null opens and reads as an empty file, so the refusal has to come from the file's type
  // and not from a failed read.
  const std::string expected = "cannot read /dev/null: not a regular file\n";
  EXPECT_EQ(RunCommand(cli::SeqShow, cli::SeqShowOptions{"/dev/null"}).err, expected);
  EXPECT_EQ(RunCommand(cli::SeqShow, cli::SeqShowOptions{"/dev/null", true}).err, expected);
  EXPECT_EQ(Convert("/dev/null", dir.Path("x.txt")).err, expected);
  const Result built =
      RunCommand(cli::SeqBuild, cli::SeqBuildOptions{"/dev/null", dir.Path("x.rds")});
  EXPECT_EQ(built.code, cli::kExitFile);
  EXPECT_EQ(built.err, expected);
  EXPECT_FALSE(dir.Exists("x.txt"));
  EXPECT_FALSE(dir.Exists("x.rds"));
}

TEST(HostileInput, DescriptionsBeyondTheBoundAreRefused) {
  ScratchDir dir;
  std::string toml = "pi = 1\n#";
  // Pads the text to one byte over the bound. The padding continues the comment begun by '#', so
  // the description stays valid TOML and its length is the only ground for refusing it.
  toml.resize(rds::kMaxTextInputBytes + 1, 'x');
  const Result r = Build(dir, toml, cli::Language::kGerman);
  EXPECT_EQ(r.code, cli::kExitFile);
  EXPECT_EQ(r.err,
            dir.Path("d.toml") + " ist größer als 1048576 Byte, mehr liest dieser Befehl nicht\n");
}

// A sparse file: as long as the bound says, without taking the disk space.
TEST(HostileInput, GroupFilesBeyondTheBoundAreRefusedBeforeReading) {
  ScratchDir dir;
  const std::string path = dir.Write("huge.rds", "");
  // 2147483637 is 165191049 × 13, so 13 bytes more is still a whole number of groups and only the
  // size can be at fault. At 2147483650 bytes the length also no longer fits a signed 32-bit
  // integer.
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(rds::kMaxSequenceInputBytes + 13)), 0);
  const std::string expected =
      path + " is larger than 2147483637 bytes, the most this command reads\n";
  const Result shown = RunCommand(cli::SeqShow, cli::SeqShowOptions{path});
  EXPECT_EQ(shown.code, cli::kExitFile);
  EXPECT_EQ(shown.err, expected);
  EXPECT_EQ(shown.out, "");
  EXPECT_EQ(Convert(path, dir.Path("x.txt")).err, expected);
}

TEST(HostileInput, RepeatedFaultsAreListedTenTimesThenCounted) {
  ScratchDir dir;
  // 30 groups with one bad block each give ten listed faults and one line counting the other 20,
  // hence 11 lines.
  const Result hex = Convert(dir.Write("bad.rds", GroupFile(30, true)), dir.Path("bad.txt"));
  EXPECT_EQ(hex.code, cli::kExitCheckWords);
  EXPECT_EQ(Lines(hex.err), "11") << hex.err;
  EXPECT_NE(hex.err.find("bad.rds: group 9, block 1: check word wrong"), std::string::npos);
  EXPECT_NE(hex.err.find(dir.Path("bad.rds") +
                         ": 20 more blocks with wrong check words, written as ---- but not "
                         "listed\n"),
            std::string::npos)
      << hex.err;
  // A wrong check word does not drop its group: the text file still has one line for each of the
  // 30 groups, although the exit code reports the faults.
  EXPECT_EQ(Lines(dir.Read("bad.txt")), "30");

  // With skip_incomplete set, lines with ---- are left out and the command still succeeds, even
  // though here that applies to all 30 lines. The note names ten line numbers and counts the rest.
  const Result binary = Convert(dir.Write("gaps.txt", Repeat("1234 ---- E705 5A55\n", 30)),
                                dir.Path("gaps.rds"), {}, true);
  EXPECT_EQ(binary.code, cli::kExitOk);
  EXPECT_EQ(binary.err, dir.Path("gaps.txt") +
                            ": lines with missing blocks left out: 1 2 3 4 5 6 7 8 9 10 and 20 "
                            "more\n");
}

struct EchoCase {
  const char* name;
  std::string toml;  // a description, or hex text when empty
  std::string hex;
  std::string message;  // after "<file>" and the line, if any
};

TEST(HostileInput, MessagesEscapeControlCharactersAndCutLongValues) {
  const std::string long_word = "1234 " + std::string(std::size_t{10000000}, 'Z');
  // A quoted value is cut at 120 characters as displayed, after escaping. 300 bytes of \x01 take
  // four characters each, so 30 of them fill the 120 and 270 bytes remain; of 100000 plain
  // letters, 120 are shown and 99880 remain. Escaping works on bytes: U+009B is two bytes in UTF-8
  // and appears as \xC2\x9B.
  const EchoCase cases[] = {
      {"text", "pi = 1\nps = \"\\u001b]0;TITLE\\u0007\"\n", "",
       ": ps: character (U+001B, character 1 of \"\\x1B]0;TITLE\\x07\") is not in the RDS "
       "character set\n"},
      {"key", "pi = 1\n\"\\u001b[2J\\u009b\" = 1\n", "",
       ": \\x1B[2J\\xC2\\x9B: unknown key (known: pi, pty, tp, ta, ms, di, ps, rt, af, ct, ptyn, "
       "ecc, eon, schedule, pin, long_ps, oda, rtplus, ert, tmc)\n"},
      {"long text", "pi = 1\nps = \"" + std::string(100000, 'A') + "\"\n", "",
       ": ps: \"" + std::string(120, 'A') +
           "\"… (99880 more bytes) has 100000 characters, at most 8 are allowed\n"},
      {"parser's message", "pi = n\nps = 1\n", "",
       ":1:7: Error while parsing floating-point: expected 'nan', saw 'n\\x0A'\n"},
      {"hex word", "", "1234 \x1b]0;X\x07 E705 5A55\n",
       ":1: \"\\x1B]0;X\\x07\" is not a word of four hexadecimal digits or ----\n"},
      {"hex word of controls", "", "1234 " + std::string(300, '\x01'),
       ":1: \"" + Repeat("\\x01", 30) +
           "\"… (270 more bytes) is not a word of four hexadecimal digits or ----\n"},
      {"long hex word", "", long_word,
       ":1: \"" + std::string(120, 'Z') +
           "\"… (9999880 more bytes) is not a word of four hexadecimal digits or ----\n"},
  };
  for (const EchoCase& c : cases) {
    ScratchDir dir;
    // An empty `hex` selects the build command and d.toml, otherwise the conversion of d.txt; the
    // expected message below picks the file name by the same test.
    const Result r = c.hex.empty() ? Build(dir, c.toml)
                                   : Convert(dir.Write("d.txt", c.hex), dir.Path("d.rds"),
                                             cli::ConvertTarget::kBinary);
    EXPECT_EQ(r.code, cli::kExitFile) << c.name;
    EXPECT_EQ(r.err, dir.Path(c.hex.empty() ? "d.toml" : "d.txt") + c.message) << c.name;
  }
}

}  // namespace
