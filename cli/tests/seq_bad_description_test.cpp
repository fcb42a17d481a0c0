// Descriptions with a fault: exit code 3, a message naming the key and the value or character,
// and no output file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "seq/seq_commands.h"
#include "seq_test_files.h"

namespace {

// One row of the table below and one test of its own. The members are std::string and not plain
// pointers, since some rows put their text together from repeated characters.
struct BadDescription {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and underscores
  // and requires each name to be unique.
  std::string name;
  std::string toml;
  // Compared as a beginning, not as the whole text, so a row may stop once the key, the value and
  // the reason are given.
  std::string message;  // what follows "<file>: "
};

// Nearly every row starts with a valid pi, so the fault meant is the only one to report. Many
// values lie just past a limit: 32 for pty, 9 characters of PS, 65 of radiotext. The long PS
// counts bytes and not characters: 31 digits and an ä of two bytes make 33. The overlong ERT of
// 129 bytes is quoted up to 120, followed by the remaining 9. Six TMC labels of 20 bits take 120
// of at most 112 bits, where five would fit. Entries of lists are counted from 1.
const BadDescription kBadDescriptions[] = {
    {"UnknownKey", "pi = 1\ncolour = \"red\"", "colour: unknown key"},
    {"PtyOutOfRange", "pi = 1\npty = 32", "pty: 32 is out of range 0 to 31"},
    {"PtyNotANumber", "pi = 1\npty = \"pop\"", "pty: expected an integer 0 to 31, found \"pop\""},
    {"CharacterOutsideTheSet", "pi = 1\nps = \"A~B\"",
     "ps: character \"~\" (U+007E, character 2 of \"A~B\") is not in the RDS character set"},
    {"ControlCharacter", "pi = 1\nrt = \"a\\tb\"",
     "rt: character (U+0009, character 2 of \"a\\x09b\") is not in the RDS character set"},
    {"PsLongerThan8", "pi = 1\nps = \"TESTCARXX\"",
     "ps: \"TESTCARXX\" has 9 characters, at most 8 are allowed"},
    {"PtynLongerThan8", "pi = 1\nptyn = \"Rock music\"",
     "ptyn: \"Rock music\" has 10 characters, at most 8 are allowed"},
    {"RtLongerThan64",
     "pi = 1\nrt = \"01234567890123456789012345678901234567890123456789012345678901234\"",
     "rt: \"01234567890123456789012345678901234567890123456789012345678901234\" has 65 "
     "characters, at most 64 are allowed"},
    {"PiMissing", "ps = \"X\"", "pi: missing"},
    {"PiNotHex", "pi = \"D3G2\"", "pi: expected 4 hexadecimal digits such as \"D3C2\""},
    {"PiTooLarge", "pi = 65536", "pi: 65536 is out of range 0 to 65535"},
    {"TpNotBoolean", "pi = 1\ntp = \"yes\"", "tp: expected true or false, found \"yes\""},
    {"MsUnknown", "pi = 1\nms = \"loud\"", "ms: expected \"music\" or \"speech\", found \"loud\""},
    {"DiUnknown", "pi = 1\ndi = [\"mono\"]", "di: \"mono\" is not one of"},
    {"AfAboveTheBand", "pi = 1\naf = [108.0]", "af: 108.0 MHz is outside 87.6 to 107.9 MHz"},
    {"AfBelowTheBand", "pi = 1\naf = [87.5]", "af: 87.5 MHz is outside 87.6 to 107.9 MHz"},
    {"AfOffRaster", "pi = 1\naf = [98.05]", "af: 98.05 MHz is not on the 100 kHz raster"},
    {"AfTwice", "pi = 1\naf = [98.0, 98]", "af: 98 MHz is listed twice"},
    {"AfNotAList", "pi = 1\naf = 98.0", "af: expected a list of frequencies in MHz"},
    {"CtQuarterHourOffset", "pi = 1\nct = \"2000-01-01T12:00+01:15\"",
     "ct: \"2000-01-01T12:00+01:15\" is not a local time with its offset"},
    {"CtWithoutOffset", "pi = 1\nct = 2000-01-01T12:00:00",
     "ct: 2000-01-01T12:00:00 is not a local time with its offset"},
    {"CtNoSuchDay", "pi = 1\nct = \"2001-02-29T12:00+01:00\"",
     "ct: \"2001-02-29T12:00+01:00\" is not a local time"},
    {"EccTooLarge", "pi = 1\necc = 256", "ecc: 256 is out of range 0 to 255"},
    {"EonUnknownKey", "pi = 1\n[[eon]]\npi = 2\ncolour = 1", "eon[1]: unknown key \"colour\""},
    {"EonWithoutPi", "pi = 1\n[[eon]]\nps = \"X\"", "eon[1].pi: missing"},
    {"EonBadPs", "pi = 1\n[[eon]]\npi = 2\n[[eon]]\npi = 3\nps = \"a^b\"",
     "eon[2].ps: character \"^\" (U+005E, character 2 of \"a^b\")"},
    {"ScheduleWithoutPs", "pi = 1\n[schedule]\nps = 0", "schedule.ps: 0 is out of range 1 to 16"},
    {"ScheduleUnknown", "pi = 1\n[schedule]\ntraffic = 1", "schedule: unknown key \"traffic\""},
    {"ScheduleWithoutAnnouncements", "pi = 1\n[schedule]\noda = 0",
     "schedule.oda: 0 is out of range 1 to 16"},
    {"PinDayZero", "pi = 1\npin = { day = 0 }", "pin.day: 0 is out of range 1 to 31"},
    {"PinHour24", "pi = 1\npin = { day = 1, hour = 24 }", "pin.hour: 24 is out of range 0 to 23"},
    {"PinUnknown", "pi = 1\npin = { day = 1, second = 3 }", "pin: unknown key \"second\""},
    {"LongPsTooLong", "pi = 1\nlong_ps = \"0123456789012345678901234567890ä\"",
     "long_ps: \"0123456789012345678901234567890ä\" has 33 bytes of UTF-8, at most 32 are "
     "allowed"},
    {"LongPsControl", "pi = 1\nlong_ps = \"a\\rb\"",
     "long_ps: control character U+000D in \"a\\x0Db\" is not allowed"},
    {"ErtTooLong", "pi = 1\n[ert]\ntext = \"" + std::string(129, 'e') + "\"",
     "ert.text: \"" + std::string(120, 'e') +
         "\"… (9 more bytes) has 129 bytes of UTF-8, at most 128"},
    {"ErtTypeBGroup", "pi = 1\n[ert]\ngroup = \"12B\"",
     "ert.group: \"12B\" is not a group type that may carry an application (5A, 6A, 7A, 8A, 9A, "
     "11A, 12A, 13A)"},
    {"ErtDirection", "pi = 1\n[ert]\ndirection = \"up\"",
     "ert.direction: expected one of \"ltr\", \"rtl\", found \"up\""},
    {"OdaWithoutAid", "pi = 1\n[[oda]]\ngroup = \"5A\"", "oda[1].aid: missing"},
    {"OdaOnTheClocksGroup", "pi = 1\n[[oda]]\naid = 1\ngroup = \"4A\"",
     "oda[1].group: \"4A\" is not a group type that may carry an application (none, 5A to 9A"},
    {"OdaMessageTooLarge", "pi = 1\n[[oda]]\naid = 1\nmessage = 65536",
     "oda[1].message: 65536 is out of range 0 to 65535"},
    {"TwoApplicationsInOneGroup",
     "pi = 1\nrt = \"x\"\n[rtplus]\ngroup = \"12A\"\n[ert]\ntext = \"y\"",
     "ert.group: group type 12A is taken by rtplus.group already"},
    {"OdaOnTmcsGroup", "pi = 1\n[[oda]]\naid = 1\ngroup = \"8A\"\n[tmc]",
     "oda[1].group: group type 8A is taken by tmc already"},
    {"RtPlusWithoutRadiotext", "pi = 1\n[rtplus]", "rtplus: RT+ tags need a radiotext (rt)"},
    {"RtPlusTagBeyondTheText",
     "pi = 1\nrt = \"Hallo\"\n[rtplus]\ntag = [{ type = 1, length = 5 }, { type = 4, start = 3, "
     "length = 3 }]",
     "rtplus.tag[2]: the tag from character 3 with 3 characters reaches beyond the radiotext's 5 "
     "characters"},
    {"RtPlusUnknownType", "pi = 1\nrt = \"x\"\n[rtplus]\ntag = [{ type = \"ITEM.SONG\" }]",
     "rtplus.tag[1].type: \"ITEM.SONG\" is not an RT+ content type: a number 0 to 63 or a name"},
    {"RtPlusTypeTooLarge", "pi = 1\nrt = \"x\"\n[rtplus]\ntag = [{ type = 64 }]",
     "rtplus.tag[1].type: 64 is out of range 0 to 63"},
    {"RtPlusLengthZero", "pi = 1\nrt = \"x\"\n[rtplus]\ntag = [{ length = 0 }]",
     "rtplus.tag[1].length: 0 is out of range 1 to 64"},
    {"RtPlusTwoLongTags", "pi = 1\nrt = \"x\"\n[rtplus]\ntag = [{ length = 33 }, { length = 40 }]",
     "rtplus.tag[2]: two tags of 33 and 40 characters cannot share a group: one of them may have "
     "32 "
     "at most"},
    {"RtPlusTooManyTags",
     "pi = 1\nrt = \"x\"\n[rtplus]\ntag = [{}, {}, {}, {}, {}, {}, {}, {}, {}]",
     "rtplus.tag: 9 entries, at most 8 are allowed"},
    {"TmcLtnZero", "pi = 1\n[tmc]\nltn = 0", "tmc.ltn: 0 is out of range 1 to 63"},
    {"TmcSidTooLarge", "pi = 1\n[tmc]\nsid = 64", "tmc.sid: 64 is out of range 0 to 63"},
    {"TmcGap", "pi = 1\n[tmc]\ngap = 4", "tmc.gap: expected one of 3, 5, 8, 11, found 4"},
    {"TmcScope", "pi = 1\n[tmc]\nscope = [\"local\"]",
     "tmc.scope: expected one of \"international\", \"national\", \"regional\", \"urban\", "
     "found \"local\""},
    {"TmcTimingInBasicMode", "pi = 1\n[tmc]\ntw = 1",
     "tmc.tw: only in enhanced mode (mode = \"enhanced\")"},
    {"TmcMessageWithoutLocation", "pi = 1\n[tmc]\n[[tmc.message]]\nevent = 1",
     "tmc.message[1].location: missing: every TMC message needs its location"},
    {"TmcEventZero", "pi = 1\n[tmc]\n[[tmc.message]]\nevent = 0\nlocation = 1",
     "tmc.message[1].event: 0 is out of range 1 to 2047"},
    {"TmcExtent", "pi = 1\n[tmc]\n[[tmc.message]]\nevent = 1\nlocation = 1\nextent = 8",
     "tmc.message[1].extent: 8 is out of range 0 to 7"},
    {"TmcLabelValue",
     "pi = 1\n[tmc]\n[[tmc.message]]\nevent = 1\nlocation = 1\ncontent = [[9, 1], [2, 32]]",
     "tmc.message[1].content[2]: 32 is out of range 0 to 31"},
    {"TmcDurationAsLabel",
     "pi = 1\n[tmc]\n[[tmc.message]]\nevent = 1\nlocation = 1\ncontent = [[0, 1]]",
     "tmc.message[1].content[1]: label 0 cannot be given here"},
    {"TmcLabelNotAPair", "pi = 1\n[tmc]\n[[tmc.message]]\nevent = 1\nlocation = 1\ncontent = [9]",
     "tmc.message[1].content[1]: expected a label and its value such as [9, 1477], found 9"},
    {"TmcContentTooLong",
     "pi = 1\n[tmc]\n[[tmc.message]]\nevent = 1\nlocation = 1\n"
     "content = [[10, 1], [10, 2], [10, 3], [10, 4], [10, 5], [10, 6]]",
     "tmc.message[1].content: the optional content takes 120 bits, at most 112 fit in one message"},
    {"EonMappedNotPairs", "pi = 1\n[[eon]]\npi = 2\nmapped = [98.0]",
     "eon[1].mapped: expected a list of pairs [tuned, other] of frequencies in MHz, found 98.0"},
    {"EonMappedOutsideTheBand", "pi = 1\n[[eon]]\npi = 2\nmapped = [[98.0, 108.1]]",
     "eon[1].mapped: 108.1 MHz is outside 87.6 to 107.9 MHz"},
    {"EonMappedFiveTimes",
     "pi = 1\n[[eon]]\npi = 2\nmapped = [[98.0, 88.0], [98.0, 88.1], [98.0, 88.2], [98.0, 88.3], "
     "[98.0, 88.4]]",
     "eon[1].mapped: 98.0 MHz has more than 4 mapped frequencies"},
    {"EonLinkageSetNumber", "pi = 1\n[[eon]]\npi = 2\nlinkage = { lsn = 4096 }",
     "eon[1].linkage.lsn: 4096 is out of range 0 to 4095"},
};

// Holds no state of its own: each test makes its own scratch directory and streams, so the rows
// can run in any order or alone.
class BadDescriptionTest : public ::testing::TestWithParam<BadDescription> {};

// Calls SeqBuild directly and not through a started tool. That keeps a table of this length quick
// and lets the messages be read from a string stream. All four results are checked for each row:
// exit code, message, no file and nothing on the normal output.
TEST_P(BadDescriptionTest, GivesExitCode3AndNamesTheFault) {
  const BadDescription& c = GetParam();
  ScratchDir dir;
  const std::string description = dir.Write("d.toml", c.toml);
  std::ostringstream out;
  std::ostringstream err;
  // The same code for every row, so a script needs only one value to recognise a bad description.
  EXPECT_EQ(cli::SeqBuild({description, dir.Path("d.rds")}, out, err), cli::kExitFile);
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix. For the pty row the error has to begin with the path, a colon and a space, then "pty:
  // 32 is out of range 0 to 31". Anything printed before it, such as a warning, makes the test
  // fail.
  EXPECT_EQ(err.str().rfind(description + ": " + c.message, 0), 0U) << err.str();
  // The output must not even be created empty, or a later step could take it for a finished
  // sequence.
  EXPECT_FALSE(dir.Exists("d.rds"));
  EXPECT_TRUE(out.str().empty());
}

// The last argument names each test after its row, so a failure reads as PtyOutOfRange and not as
// a bare index, and a single row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Faults, BadDescriptionTest, ::testing::ValuesIn(kBadDescriptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadDescription, TomlSyntaxErrorsNameLineAndColumn) {
  ScratchDir dir;
  const std::string description = dir.Write("d.toml", "pi = 1\nps = \"open\n");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(cli::SeqBuild({description, dir.Path("d.rds")}, out, err), cli::kExitFile);
  // Here the line number follows the path directly, without the space that comes before a key.
  // This is the usual form of a compiler message, which editors can jump to. The 2 is the line of
  // the open string.
  EXPECT_EQ(err.str().rfind(description + ":2:", 0), 0U) << err.str();
}

// Complements the table, where no output existed beforehand: a failed build must neither truncate
// nor replace a file that is already there. It therefore has to find every fault before it opens
// the output for writing.
TEST(BadDescription, AFaultLeavesAnExistingOutputAsItWas) {
  ScratchDir dir;
  // Any text will do, since only its survival is checked. Both calls below are given this path as
  // their output.
  const std::string old = dir.Write("d.rds", "old contents");
  // The syntax is valid and only the value is wrong, as pty ends at 31. The fault thus shows up
  // after parsing, later than the missing file in the second call.
  const std::string description = dir.Write("d.toml", "pi = 1\npty = 99\n");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(cli::SeqBuild({description, old}, out, err), cli::kExitFile);
  EXPECT_EQ(dir.Read("d.rds"), "old contents");
  // The second way to fail: the description cannot be read at all. The contents are compared again
  // after it, because this path ends at a different point from the one above.
  EXPECT_EQ(cli::SeqBuild({dir.Path("missing.toml"), old}, out, err), cli::kExitFile);
  EXPECT_EQ(dir.Read("d.rds"), "old contents");
}

TEST(BadDescription, AnOutputThatCannotBeWrittenGivesExitCode3) {
  ScratchDir dir;
  // The smallest description that is accepted, so that only the output path can make the build
  // fail.
  const std::string description = dir.Write("d.toml", "pi = 1\n");
  std::ostringstream out;
  std::ostringstream err;
  // The directories on the path do not exist and the build does not create them. The exit code is
  // the same as for a bad description, since both are problems with a file.
  EXPECT_EQ(cli::SeqBuild({description, dir.Path("no/such/dir/d.rds")}, out, err), cli::kExitFile);
  // As the exit code is shared, only the message tells this case from a fault in the description.
  EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
}

}  // namespace
