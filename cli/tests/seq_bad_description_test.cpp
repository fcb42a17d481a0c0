// Descriptions with a fault: exit code 3, a message naming the key and the value or character,
// and no output file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "seq/seq_commands.h"
#include "seq_test_files.h"

namespace {

struct BadDescription {
  const char* name;
  const char* toml;
  const char* message;  // what follows "<file>: "
};

constexpr BadDescription kBadDescriptions[] = {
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
};

class BadDescriptionTest : public ::testing::TestWithParam<BadDescription> {};

TEST_P(BadDescriptionTest, GivesExitCode3AndNamesTheFault) {
  const BadDescription& c = GetParam();
  ScratchDir dir;
  const std::string description = dir.Write("d.toml", c.toml);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(cli::SeqBuild({description, dir.Path("d.rds")}, out, err), cli::kExitFile);
  EXPECT_EQ(err.str().rfind(description + ": " + c.message, 0), 0U) << err.str();
  EXPECT_FALSE(dir.Exists("d.rds"));
  EXPECT_TRUE(out.str().empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, BadDescriptionTest, ::testing::ValuesIn(kBadDescriptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BadDescription, TomlSyntaxErrorsNameLineAndColumn) {
  ScratchDir dir;
  const std::string description = dir.Write("d.toml", "pi = 1\nps = \"open\n");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(cli::SeqBuild({description, dir.Path("d.rds")}, out, err), cli::kExitFile);
  EXPECT_EQ(err.str().rfind(description + ":2:", 0), 0U) << err.str();
}

TEST(BadDescription, AFaultLeavesAnExistingOutputAsItWas) {
  ScratchDir dir;
  const std::string old = dir.Write("d.rds", "old contents");
  const std::string description = dir.Write("d.toml", "pi = 1\npty = 99\n");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(cli::SeqBuild({description, old}, out, err), cli::kExitFile);
  EXPECT_EQ(dir.Read("d.rds"), "old contents");
  EXPECT_EQ(cli::SeqBuild({dir.Path("missing.toml"), old}, out, err), cli::kExitFile);
  EXPECT_EQ(dir.Read("d.rds"), "old contents");
}

TEST(BadDescription, AnOutputThatCannotBeWrittenGivesExitCode3) {
  ScratchDir dir;
  const std::string description = dir.Write("d.toml", "pi = 1\n");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(cli::SeqBuild({description, dir.Path("no/such/dir/d.rds")}, out, err), cli::kExitFile);
  EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
}

}  // namespace
