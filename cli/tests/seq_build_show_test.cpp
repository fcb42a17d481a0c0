// seq build followed by seq show --json: every description key comes back as described.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "seq/seq_commands.h"
#include "seq_test_files.h"

namespace {

using nlohmann::json;

// One row of the round trip: toml goes through seq build and seq show --json, pointer picks one
// value from the JSON, and that value must equal expected. Nothing else in the output is compared,
// so a key shown in two places, such as pty with its number and its name, needs a row for each.
struct RoundTrip {
  // Becomes part of the gtest name, so it may hold only letters, digits and underscores and must
  // differ from the other rows' names, or registration aborts.
  std::string name;
  std::string toml;     // added to `pi = "D3C2"` unless it sets pi itself
  std::string pointer;  // into the JSON of seq show
  // Numbers are compared by value, whatever their JSON number type. The order of object keys does
  // not matter, the order of array elements does.
  json expected;
};

// Expected values are the normalised form, not the input text. pi = 4660 comes back as its four
// hex digits 1234, and ecc = 224 as E0. PS and PTYN are padded with spaces to eight characters, so
// Jazz gains four, while RadioText and the long PS keep their own length. di has a fixed order:
// artificial_head comes first even when compressed is described before it. Frequencies keep the
// order described.
std::vector<RoundTrip> RoundTrips() {
  // 00:15 at +01:00 is 23:15 UTC of the day before; 23:30 at -02:30 is 02:00 UTC of the next day,
  // with an offset of -5 half hours. Omitted keys show their defaults: an RT+ tag without start
  // gets 0 and one without length gets 1, a pin with only a day gets hour and minute 0, and a TMC
  // message without extent or direction shows 0 and positive.
  return {
      {"PiHex", "", "/summary/pi", "D3C2"},
      {"PiInteger", "pi = 4660", "/summary/pi", "1234"},
      {"PiWithPrefix", "pi = \"0xabcd\"", "/summary/pi", "ABCD"},
      {"Pty", "pty = 31", "/summary/pty", 31},
      {"PtyName", "pty = 31", "/summary/pty_name", "Alarm"},
      {"TpOn", "tp = true", "/summary/tp", true},
      {"TpOff", "tp = false", "/summary/tp", false},
      {"TaOn", "ta = true", "/summary/ta", true},
      {"MsSpeech", "ms = \"speech\"", "/summary/ms", "speech"},
      {"MsMusic", "ms = \"music\"", "/summary/ms", "music"},
      {"Di", "di = [\"compressed\", \"artificial_head\"]", "/summary/di",
       json{"artificial_head", "compressed"}},
      {"DiAll", "di = [\"stereo\", \"artificial_head\", \"compressed\", \"dynamic_pty\"]",
       "/summary/di", json{"stereo", "artificial_head", "compressed", "dynamic_pty"}},
      {"Ps", "ps = \"TESTCAR\"", "/summary/ps", "TESTCAR "},
      {"PsLatinLetters", "ps = \"äöüßé€Ñ$\"", "/summary/ps", "äöüßé€Ñ$"},
      {"RtShort", "rt = \"Hallo Welt\"", "/summary/rt", "Hallo Welt"},
      {"RtComplete", "rt = \"Hallo Welt\"", "/summary/rt_complete", true},
      {"RtFull", "rt = \"0123456789012345678901234567890123456789012345678901234567890123\"",
       "/summary/rt", "0123456789012345678901234567890123456789012345678901234567890123"},
      {"Af", "af = [87.6, 107.9, 98, 101.3]", "/summary/af", json{87.6, 107.9, 98.0, 101.3}},
      {"AfComplete", "af = [87.6, 107.9, 98, 101.3]", "/summary/af_complete", true},
      {"CtText", "ct = \"2000-01-01T00:15+01:00\"", "/summary/clock/utc", "1999-12-31T23:15Z"},
      {"CtLocal", "ct = \"2000-01-01T00:15+01:00\"", "/summary/clock/local",
       "2000-01-01T00:15+01:00"},
      {"CtTomlDateTime", "ct = 2024-12-31T23:30:00-02:30", "/summary/clock/utc",
       "2025-01-01T02:00Z"},
      {"CtNegativeOffset", "ct = 2024-12-31T23:30:00-02:30", "/summary/clock/offset_half_hours",
       -5},
      {"Ptyn", "ptyn = \"Jazz\"", "/summary/ptyn", "Jazz    "},
      {"EccText", "ecc = \"E1\"", "/summary/ecc", "E1"},
      {"EccInteger", "ecc = 224", "/summary/ecc", "E0"},
      {"Eon",
       "[[eon]]\npi = \"D301\"\nps = \"OTHER\"\naf = [88.0, 90.1]\ntp = true\nta = true\npty = 3",
       "/summary/eon",
       json::array({json{{"pi", "D301"},
                         {"ps", "OTHER   "},
                         {"af", {88.0, 90.1}},
                         {"tp", true},
                         {"ta", true},
                         {"pty", 3},
                         {"mapped", json::array()},
                         {"linkage", nullptr},
                         {"pin", nullptr},
                         {"switched", false}}})},
      {"TwoOtherNetworks", "[[eon]]\npi = 1\n[[eon]]\npi = 2", "/summary/eon/1/pi", "0002"},
      {"EonMapped", "[[eon]]\npi = 1\nmapped = [[98.0, 88.0], [98.0, 90.1], [107.9, 87.6]]",
       "/summary/eon/0/mapped", json{{98.0, 88.0}, {98.0, 90.1}, {107.9, 87.6}}},
      {"EonLinkage", "[[eon]]\npi = 1\nlinkage = { lsn = 4095, la = true, eg = true, ils = false }",
       "/summary/eon/0/linkage", json{{"la", true}, {"eg", true}, {"ils", false}, {"lsn", 4095}}},
      {"EonTaSwitch", "[[eon]]\npi = 1\nta = true\nta_switch = true", "/summary/eon/0/switched",
       true},
      {"EonPin", "[[eon]]\npi = 1\npin = { day = 31, hour = 23, minute = 59 }",
       "/summary/eon/0/pin", json{{"day", 31}, {"hour", 23}, {"minute", 59}}},
      {"PinWithEcc", "ecc = \"E0\"\npin = { day = 12, hour = 15, minute = 30 }", "/summary/pin",
       json{{"day", 12}, {"hour", 15}, {"minute", 30}}},
      {"PinAlone", "pin = { day = 1 }", "/summary/pin",
       json{{"day", 1}, {"hour", 0}, {"minute", 0}}},
      {"PinKeepsTheEcc", "ecc = \"E0\"\npin = { day = 12 }", "/summary/ecc", "E0"},
      {"LongPs", "long_ps = \"Radio Süd – Zweiundzwanzig\"", "/summary/long_ps",
       "Radio Süd – Zweiundzwanzig"},
      {"LongPsFull", "long_ps = \"0123456789abcdef0123456789abcdef\"", "/summary/long_ps",
       "0123456789abcdef0123456789abcdef"},
      {"Ert", "[ert]\ntext = \"Grüße aus Köln, schön!\"", "/summary/ert", "Grüße aus Köln, schön!"},
      {"ErtFull",
       "[ert]\ntext = \"" + std::string(64, 'x') + std::string(32, 'y') + std::string(16, 'z') +
           "üüüüüüüü\"",
       "/summary/ert",
       std::string(64, 'x') + std::string(32, 'y') + std::string(16, 'z') + "üüüüüüüü"},
      {"ErtAnnounced", "[ert]\ntext = \"x\"\ndirection = \"rtl\"\ngroup = \"13A\"", "/summary/oda",
       json::array({json{{"aid", "6552"},
                         {"name", "enhanced RadioText"},
                         {"group", "13A"},
                         {"message", "0003"}}})},
      {"Oda", "[[oda]]\naid = \"C3B0\"\ngroup = \"5B\"\nmessage = 4660", "/summary/oda",
       json::array(
           {json{{"aid", "C3B0"}, {"name", nullptr}, {"group", "5B"}, {"message", "1234"}}})},
      {"OdaWithoutGroup", "[[oda]]\naid = 1", "/summary/oda/0/group", "none"},
      {"RtPlus",
       "rt = \"Enigma - The Eyes of Truth\"\n[rtplus]\ntoggle = true\nrunning = false\n"
       "tag = [{ type = \"ITEM.TITLE\", start = 9, length = 17 }, { type = 4, length = 6 }]",
       "/summary/rtplus",
       json{{"group", "11A"},
            {"running", false},
            {"toggle", true},
            {"tags", json::array({json{{"type", "ITEM.TITLE"},
                                       {"code", 1},
                                       {"start", 9},
                                       {"length", 17},
                                       {"text", "The Eyes of Truth"}},
                                  json{{"type", "ITEM.ARTIST"},
                                       {"code", 4},
                                       {"start", 0},
                                       {"length", 6},
                                       {"text", "Enigma"}}})}}},
      {"RtPlusThreeTagsAndALongOne",
       "rt = \"" + std::string(64, 'a') +
           "\"\n[rtplus]\ngroup = \"5A\"\ntag = [{ type = 1, length = 10 }, "
           "{ type = \"GET_DATA\", length = 64 }, { type = 31, start = 63 }]",
       "/summary/rtplus/tags/2",
       json{{"type", "STATIONNAME.SHORT"},
            {"code", 31},
            {"start", 63},
            {"length", 1},
            {"text", "a"}}},
      {"RtPlusGroup", "rt = \"a\"\n[rtplus]\ngroup = \"5A\"", "/summary/rtplus/group", "5A"},
      {"TmcSystem",
       "[tmc]\nltn = 63\nsid = 63\nafi = true\nmode = \"enhanced\"\n"
       "scope = [\"international\", \"urban\"]\ngap = 11\nta = 3\ntw = 2\ntd = 1",
       "/summary/tmc",
       json{{"ltn", 63},
            {"sid", 63},
            {"afi", true},
            {"mode", "enhanced"},
            {"scope", {"international", "urban"}},
            {"gap", 11},
            {"ta", 3},
            {"tw", 2},
            {"td", 1},
            {"messages", json::array()}}},
      {"TmcBasicMode", "[tmc]\nltn = 1\nscope = [\"national\", \"regional\"]", "/summary/tmc/mode",
       "basic"},
      {"TmcSingleGroupMessage",
       "[tmc]\n[[tmc.message]]\nevent = 2047\nlocation = 65535\nextent = 7\n"
       "direction = \"negative\"\nduration = 7\ndiversion = true",
       "/summary/tmc/messages",
       json::array({json{{"event", 2047},
                         {"location", 65535},
                         {"extent", 7},
                         {"direction", "negative"},
                         {"duration", 7},
                         {"diversion", true},
                         {"content", json::array()}}})},
      {"TmcMultiGroupMessage",
       "[tmc]\n[[tmc.message]]\nevent = 1477\nlocation = 4000\nduration = 2\ndiversion = true\n"
       "content = [[9, 401], [2, 5], [14, 0], [11, 65535], [13, 1], [10, 2]]",
       "/summary/tmc/messages/0",
       json{{"event", 1477},
            {"location", 4000},
            {"extent", 0},
            {"direction", "positive"},
            {"duration", 2},
            {"diversion", true},
            {"content", {{9, 401}, {2, 5}, {14, 0}, {11, 65535}, {13, 1}, {10, 2}}}}},
      {"TmcTwoMultiGroupMessages",
       "[tmc]\n[[tmc.message]]\nevent = 1\nlocation = 1\ncontent = [[9, 2]]\n"
       "[[tmc.message]]\nevent = 3\nlocation = 4\ncontent = [[9, 5]]",
       "/summary/tmc/messages/1/content", json{{9, 5}}},
  };
}

// The table is instantiated as the suite EveryKey/BuildShow. The TEST(BuildShow, ...) cases
// further down run on the plain ::testing::Test and form a suite of their own, without a
// parameter.
class BuildShow : public ::testing::TestWithParam<RoundTrip> {};

// Leaves d.rds in dir, which the corrupted-bit test reads afterwards. The checks are EXPECT
// because a fatal ASSERT works only in functions returning void; after a failed build the function
// therefore still runs seq show and returns whatever that printed.
json BuildAndShow(const ScratchDir& dir, const std::string& toml) {
  const std::string description = dir.Write("d.toml", toml);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(cli::SeqBuild({description, dir.Path("d.rds")}, out, err), cli::kExitOk) << err.str();
  std::ostringstream shown;
  EXPECT_EQ(cli::SeqShow({dir.Path("d.rds"), true}, shown, err), cli::kExitOk) << err.str();
  // With exceptions switched off, output that is not JSON yields a discarded value instead of a
  // throw, which the caller can test for.
  return json::parse(shown.str(), nullptr, false);
}

TEST_P(BuildShow, KeyComesBackAsDescribed) {
  const RoundTrip& c = GetParam();
  // rfind at position 0 is a starts-with test. "[[eon]]\npi = 1" sets only the other network's pi,
  // and "pin = " differs at its third character, so both still get the station's pi. It goes in
  // front because a key written after a table header such as [tmc] would belong to that table.
  const std::string toml = std::string(c.toml).rfind("pi =", 0) == 0
                               ? std::string(c.toml)
                               : "pi = \"D3C2\"\n" + std::string(c.toml);
  ScratchDir dir;
  const json shown = BuildAndShow(dir, toml);
  ASSERT_FALSE(shown.is_discarded());
  // A pointer that leads nowhere yields null, so a missing key fails as an ordinary comparison.
  // For the same reason a row must not expect a bare null: an absent key would match it too.
  EXPECT_EQ(shown.value(json::json_pointer(c.pointer), json()), c.expected) << toml;
}

INSTANTIATE_TEST_SUITE_P(EveryKey, BuildShow, ::testing::ValuesIn(RoundTrips()),
                         [](const auto& info) { return std::string(info.param.name); });

// ps counts whole names: one takes four 0A groups of two characters, so ps = 2 gives 8. ct = 3
// gives three 4A groups, and rt = 0 drops the text although rt is described. Comparing the whole
// map also rules out groups of other kinds.
TEST(BuildShow, ScheduleSetsHowManyGroupsOfEachKindAPassHolds) {
  ScratchDir dir;
  const json shown = BuildAndShow(dir,
                                  "pi = 1\nrt = \"abcdefgh\"\nct = \"2000-01-01T12:00Z\"\n"
                                  "[schedule]\nps = 2\nrt = 0\nct = 3\n");
  std::map<std::string, int> kinds;
  for (const json& group : shown["groups"]) {
    ++kinds[group["group"].get<std::string>()];
  }
  EXPECT_EQ(kinds, (std::map<std::string, int>{{"0A", 8}, {"4A", 3}}));
}

TEST(BuildShow, LinesNameEveryGroupAndTheSummaryFollows) {
  ScratchDir dir;
  const std::string description = dir.Write("d.toml",
                                            "pi = \"D3C2\"\npty = 10\ntp = true\nps = \"TESTCAR\"\n"
                                            "rt = \"Hi\"\nct = \"2000-01-01T13:34+01:00\"\n");
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(cli::SeqBuild({description, dir.Path("d.rds")}, out, err), cli::kExitOk);
  // Four 0A groups for the name, one 2A for the text and one 4A for the clock make 6 groups, at 13
  // bytes each 78.
  EXPECT_EQ(out.str(), dir.Path("d.rds") + ": 6 groups, 78 bytes\n");
  std::ostringstream shown;
  ASSERT_EQ(cli::SeqShow({dir.Path("d.rds"), false}, shown, err), cli::kExitOk);
  const std::string text = shown.str();
  EXPECT_NE(
      text.find(
          "     0  D3C2  0A   TP=1  PTY=10  PS[0]=\"TE\" TA=0 MS=music d3=0 AF=no AF,filler\n"),
      std::string::npos)
      << text;
  // The text stands at index 2, between the name's groups rather than after all four. Its group
  // holds four characters: H, i, the carriage return that ends a short text, and a space as
  // padding.
  EXPECT_NE(text.find("     2  D3C2  2A   TP=1  PTY=10  RT[0] A/B=0 \"Hi\\x0D \"\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("CT 2000-01-01T13:34+01:00 (2000-01-01T12:34Z, MJD 51544)"),
            std::string::npos);
  EXPECT_NE(text.find("  PS:     \"TESTCAR \"\n"), std::string::npos);
  EXPECT_NE(text.find("  PTY:    10 Pop music\n"), std::string::npos);
  EXPECT_TRUE(err.str().empty()) << err.str();
}

// The summary's AF line only when the station has frequencies to list.
struct AfSummary {
  const char* toml;
  const char* present;  // expected in the summary, or nullptr
  const char* absent;   // never in the summary, or nullptr
};

TEST(BuildShow, TheSummaryLeavesOutAnEmptyFrequencyList) {
  // In the third row the other network has no frequencies. Its entry reads "AF -" without a colon,
  // so the search for the station's own "AF:" line does not hit it.
  const AfSummary cases[] = {
      {"pi = 1", nullptr, "AF:"},
      {"pi = 1\naf = [98.3, 88.0]", "  AF:     98.3 88.0 MHz\n", nullptr},
      {"pi = 1\n[[eon]]\npi = 2", ", AF -, PTY", "AF:"},
      {"pi = 1\n[[eon]]\npi = 2\naf = [90.1]", ", AF 90.1 MHz, PTY", nullptr},
  };
  for (const AfSummary& c : cases) {
    ScratchDir dir;
    const std::string description = dir.Write("d.toml", c.toml);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(cli::SeqBuild({description, dir.Path("d.rds")}, out, err), cli::kExitOk);
    std::ostringstream shown;
    ASSERT_EQ(cli::SeqShow({dir.Path("d.rds"), false}, shown, err), cli::kExitOk);
    const std::string text = shown.str();
    // Cuts off the group lines, so that only the summary can satisfy or break the checks. If the
    // heading is missing, find returns npos and substr throws, which fails the test.
    const std::string summary = text.substr(text.find("Summary\n"));
    if (c.present != nullptr) {
      EXPECT_NE(summary.find(c.present), std::string::npos) << c.toml << "\n" << summary;
    }
    if (c.absent != nullptr) {
      EXPECT_EQ(summary.find(c.absent), std::string::npos) << c.toml << "\n" << summary;
    }
  }
}

TEST(Show, ReportsTheGroupAndBlockOfACorruptedBitWithExitCode4) {
  ScratchDir dir;
  static_cast<void>(BuildAndShow(dir, "pi = \"D3C2\"\nps = \"TESTCAR\"\nrt = \"Radiotext\""));
  std::string bytes = dir.Read("d.rds");
  ASSERT_GE(bytes.size(), 13U * 3);
  // Blocks are 26 bits long, so block 4 starts at bit 78 of the group, which is bit 6 of byte 9.
  // Only the two lowest bits of this byte belong to it; a higher bit would damage block 3 instead.
  bytes[13 * 2 + 9] = static_cast<char>(bytes[13 * 2 + 9] ^ 0x01);  // group 2, block 4
  const std::string path = dir.Write("bad.rds", bytes);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(cli::SeqShow({path, true}, out, err), cli::kExitCheckWords);
  const json shown = json::parse(out.str());
  // Groups count from 0 and blocks from 1. The braces make json{4} the array [4], not the number
  // 4.
  EXPECT_EQ(shown["groups"][2]["failed_blocks"], json{4});
  EXPECT_EQ(shown["groups"][1]["failed_blocks"], json::array());
  EXPECT_EQ(shown["summary"]["groups_with_errors"], 1);
  // Seven groups: four for the name and three for Radiotext, whose nine characters and closing
  // carriage return need three groups of four. This exact comparison must come before the next
  // SeqShow, which writes to the same err.
  EXPECT_EQ(err.str(), path + ": groups with wrong check words: 1 of 7\n");

  std::ostringstream lines;
  EXPECT_EQ(cli::SeqShow({path, false}, lines, err), cli::kExitCheckWords);
  EXPECT_NE(lines.str().find("CHECK WORD WRONG in block 4\n"), std::string::npos);
}

TEST(Show, FilesThatCannotBeReadGiveExitCode3) {
  ScratchDir dir;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(cli::SeqShow({dir.Path("missing.rds"), false}, out, err), cli::kExitFile);
  EXPECT_NE(err.str().find("No such file"), std::string::npos) << err.str();
  // Two groups and one byte over. The count is passed explicitly because a string made from a
  // literal would end at its first zero character.
  const std::string odd = dir.Write("odd.rds", std::string(27, '\0'));
  EXPECT_EQ(cli::SeqShow({odd, false}, out, err), cli::kExitFile);
  // err still holds the message of the first call, so the text is searched for instead of compared
  // as a whole.
  EXPECT_NE(err.str().find("27 bytes is not a whole number of 13-byte groups"), std::string::npos);
  EXPECT_EQ(cli::SeqShow({dir.Path(""), false}, out, err), cli::kExitFile);  // a directory
}

}  // namespace
