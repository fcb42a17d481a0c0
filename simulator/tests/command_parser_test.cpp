/*
 * Checks two text parsers that judge form and leave ranges to others. parseCommand takes a whole
 * line without its line end and yields a Command, and parseUploadHeader takes the text of an
 * upload up to and including the blank after the name. Each test walks a table of literals and
 * names the offending text when an entry fails. A well-formed number that is too large or too
 * small, such as slot 64, therefore belongs in the tables of accepted input.
 */
#include "command_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ktsim {
namespace {

// The line has no CR LF: a CR left at the end makes a line malformed, as the last entry of the
// refused lines shows.
struct CommandCase {
  std::string line;
  Command expected;
};

// Frequencies come out in tenths, so 98.5 becomes 985, and B100 without a decimal becomes 1000.
// The number of arguments picks the command: FREQ with a letter alone selects the carrier, and
// PROG 5 selects a slot while PROG 5 0 deletes it.
TEST(CommandParserTest, RecognisesEveryCommand) {
  const std::vector<CommandCase> cases = {
      {"RESET", ResetCommand{}},
      {"FLAGS", FlagsCommand{}},
      {"LIST", ListCommand{}},
      {"FREQ A98.5", FrequencyCommand{Carrier::A, 985}},
      {"FREQ B108.0", FrequencyCommand{Carrier::B, 1080}},
      {"FREQ A87.5", FrequencyCommand{Carrier::A, 875}},
      {"FREQ B100", FrequencyCommand{Carrier::B, 1000}},
      {"FREQ A50.0", FrequencyCommand{Carrier::A, 500}},  // range is the generator's check
      {"FREQ A", CarrierCommand{Carrier::A}},
      {"FREQ B", CarrierCommand{Carrier::B}},
      {"SK 1", SwitchCommand{Switch::SK, true}},
      {"BK 0", SwitchCommand{Switch::BK, false}},
      {"DK 1", SwitchCommand{Switch::DK, true}},
      {"PILOT 1", SwitchCommand{Switch::PILOT, true}},
      {"STEREO 0", SwitchCommand{Switch::STEREO, false}},
      {"ST1L 1", SwitchCommand{Switch::ST1L, true}},
      {"ST1R 0", SwitchCommand{Switch::ST1R, false}},
      {"ST2L 1", SwitchCommand{Switch::ST2L, true}},
      {"ST2R 0", SwitchCommand{Switch::ST2R, false}},
      {"PROG 5", SelectCommand{5}},
      {"PROG 0", SelectCommand{0}},
      {"PROG 64", SelectCommand{64}},  // range is the engine's check
      {"PROG 5 0", DeleteCommand{5}},
  };
  for (const CommandCase& c : cases) {
    const std::optional<Command> parsed = parseCommand(c.line);
    // An empty optional must not be dereferenced on the next line, so a refused line ends the test
    // here.
    ASSERT_TRUE(parsed.has_value()) << c.line;
    EXPECT_EQ(*parsed, c.expected) << c.line;
  }
}

// Matching is exact in case, blanks and digits: one blank between words, none at either end, at
// most one decimal, and no signs. On a short PROG line only a single 0 may follow the slot, so
// PROG 5 1 is refused.
TEST(CommandParserTest, RefusesMalformedLines) {
  for (const std::string line : {"",
                                 "reset",
                                 "RESET ",
                                 " RESET",
                                 "RESETX",
                                 "FLAGS 1",
                                 "LIST 0",
                                 "HELLO",
                                 "FREQ",
                                 "FREQ ",
                                 "FREQ C",
                                 "FREQ a",
                                 "FREQ A 98.5",
                                 "FREQA98.5",
                                 "FREQ A98.",
                                 "FREQ A.5",
                                 "FREQ A98.55",
                                 "FREQ A-98.5",
                                 "FREQ A+98.5",
                                 "FREQ A98,5",
                                 "FREQ A12345.0",
                                 "FREQ AB",
                                 "SK",
                                 "SK 2",
                                 "SK  1",
                                 "SK 1 ",
                                 "SK 10",
                                 "sk 1",
                                 "PILOT on",
                                 "PROG",
                                 "PROG -1",
                                 "PROG +5",
                                 "PROG x",
                                 "PROG 5 1",
                                 "PROG 5 00 ",
                                 "PROG 5 0 0",
                                 "PROG 1234567890",
                                 "PROG 5\r"}) {
    // The quotes make a leading or trailing blank visible in the failure message.
    EXPECT_FALSE(parseCommand(line).has_value()) << '"' << line << '"';
  }
}

// The numbers are slot, length, times and next, in that order. Two blanks after the last number
// mean an empty name, which is accepted.
TEST(CommandParserTest, ReadsUploadHeaders) {
  struct Case {
    std::string text;
    UploadHeader expected;
  };
  const std::vector<Case> cases = {
      {"PROG 5 221 1 0 ######## ", {5, 221, 1, 0, "########"}},
      {"PROG 63 26 99 63 A ", {63, 26, 99, 63, "A"}},
      {"PROG 5 26 1 0  ", {5, 26, 1, 0, ""}},
      {"PROG 1 13 0 0 MY_PROG ", {1, 13, 0, 0, "MY_PROG"}},
      // Out-of-range values are recognised here and refused when the upload is stored.
      {"PROG 64 0 100 64 X ", {64, 0, 100, 64, "X"}},
  };
  for (const Case& c : cases) {
    const std::optional<UploadHeader> header = parseUploadHeader(c.text);
    ASSERT_TRUE(header.has_value()) << c.text;
    EXPECT_EQ(*header, c.expected) << c.text;
  }
}

// The blank after the name is what completes a header. With one blank after the last number the
// name is still open, and after NAME without a blank it could still grow. Nine characters are too
// many for a name, while the eight of ######## above pass.
TEST(CommandParserTest, RefusesIncompleteOrMalformedUploadHeaders) {
  for (const std::string text :
       {"PROG ", "PROG 5 ", "PROG 5 26 ", "PROG 5 26 1 ", "PROG 5 26 1 0 ", "PROG 5 26 1 0 NAME",
        "PROG 5 26 1 0 NINECHARS ", "PROG 5 26 1 0 A B ", "PROG 5 -26 1 0 A ", "PROG 5 x 1 0 A ",
        "PROG  5 26 1 0 A ", "PROG 5 26 1 0 A  ", "LIST 5 26 1 0 A ", "PROG 5 1234567890 1 0 A ",
        "PROG 5 26 1 0 \x01 "}) {
    EXPECT_FALSE(parseUploadHeader(text).has_value()) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace ktsim
