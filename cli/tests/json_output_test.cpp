// --json: one object on stdout for what a command did, one on stderr for a failure.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sim_fixture.h"
#include "temp_dir.h"

namespace {

// Runs the tool with --json against the fixture's simulator and compares what it prints, as parsed
// JSON, with tables of expected objects. StoreSlot fills program slots through the simulator
// itself, so that select and delete find something there without an upload first. WithPaths puts
// the temporary paths into the expected text. Successful commands are read from stdout and
// failures from stderr, with the exit status checked alongside. The last test reads watch line by
// line and turns its time stamps back into clock time.
class JsonOutput : public SimFixture {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it.
  void StoreSlot(int slot) {
    ktsim::Slot program;
    program.name = "X";
    // 13 bytes make one group, the smallest whole program.
    program.data.assign(13, 0x5A);
    ASSERT_EQ(
        Simulator().withGenerator([&](ktsim::Generator& g) { return g.store(slot, program); }),
        ktsim::StoreResult::Stored);
  }

  ktsim::testing::TempDir dir_;
};

struct ResultCase {
  // Given without --json, which each loop adds itself.
  std::vector<std::string> arguments;
  std::string expected;  // FILE and STATE stand for the paths
};

std::string WithPaths(std::string text, const std::string& file, const std::string& state) {
  // Only the first match of each placeholder is replaced. The search heeds case, so the key "file"
  // and the command "state apply" stay as they are, and a text without a placeholder comes back
  // unchanged.
  for (const auto& [name, path] : {std::pair{"FILE", file}, std::pair{"STATE", state}}) {
    if (const auto at = text.find(name); at != std::string::npos) {
      text.replace(at, std::string_view(name).size(), path);
    }
  }
  return text;
}

TEST_F(JsonOutput, EachCommandSaysWhatItDid) {
  StoreSlot(4);
  StoreSlot(6);
  const std::string file = dir_.path() + "/Info.rds";
  // 26 bytes are two groups of 13, hence "groups": 2 below; the name "Info" is the file's name
  // without its extension. The unnamed stream is closed at the end of the statement, so the
  // content is on disk before the tool reads it.
  std::ofstream(file, std::ios::binary) << std::string(26, '\x01');
  const std::string state = dir_.path() + "/state.json";
  std::ofstream(state) << R"({"sk": true})";
  // The commands run in this order and change the same simulator. Input is reported in its normal
  // form: "b" as "B", 101.70 as the number 101.7, "select off" as slot 0. Demo 2 has 20 groups, so
  // 20 * 13 = 260 bytes.
  const ResultCase cases[] = {
      {{"freq", "A", "99.1"}, R"({"command": "freq", "carrier": "A", "mhz": 99.1})"},
      {{"freq", "b", "101.70"}, R"({"command": "freq", "carrier": "B", "mhz": 101.7})"},
      {{"carrier", "b"}, R"({"command": "carrier", "carrier": "B"})"},
      {{"switch", "pilot", "off"}, R"({"command": "switch", "switch": "pilot", "on": false})"},
      {{"switch", "sk", "on"}, R"({"command": "switch", "switch": "sk", "on": true})"},
      {{"select", "4"}, R"({"command": "select", "slot": 4})"},
      {{"select", "off"}, R"({"command": "select", "slot": 0})"},
      {{"delete", "6"}, R"({"command": "delete", "slot": 6})"},
      {{"state", "apply", state}, R"({"command": "state apply", "file": "STATE"})"},
      {{"upload", file, "--slot", "7", "--times", "2", "--next", "4", "--select"},
       R"({"command": "upload", "file": "FILE", "slot": 7, "name": "Info", "groups": 2,
           "bytes": 26, "times": 2, "next": 4, "selected": true})"},
      {{"demo", "2", "--slot", "9", "--times", "5", "--next", "3"},
       R"({"command": "demo", "demo": 2, "slot": 9, "name": "Demo 2", "groups": 20, "bytes": 260,
           "times": 5, "next": 3, "selected": false})"},
      {{"reset"}, R"({"command": "reset"})"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    // Here --json stands before the command, in the failure test after its arguments; both places
    // have to work.
    arguments.insert(arguments.begin(), "--json");
    const ToolResult r = Run(arguments);
    ASSERT_EQ(r.exit_code, 0) << c.arguments[0] << ": " << r.err;
    EXPECT_EQ(r.err, "") << c.arguments[0];
    // The first newline must be the last character, so text after the first line fails.
    ASSERT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
    // Comparing parsed values leaves key order and spacing out of the test.
    EXPECT_EQ(nlohmann::json::parse(r.out),
              nlohmann::json::parse(WithPaths(c.expected, file, state)))
        << r.out;
  }
  // An endless program has no next slot: 0 is stored, and a --next given is warned about.
  const ToolResult endless = Run({"--json", "demo", "2", "--slot", "9", "--next", "3"});
  ASSERT_EQ(endless.exit_code, 0) << endless.err;
  EXPECT_EQ(nlohmann::json::parse(endless.out).at("next"), 0);
  EXPECT_NE(endless.err.find("--next 3 is never reached"), std::string::npos) << endless.err;
  const ToolResult readable = Run({"freq", "A", "98.5"});
  EXPECT_EQ(readable.out, "") << "without --json set commands stay silent";
}

struct FailureCase {
  std::vector<std::string> arguments;
  int exit;
  // A JSON value rather than an int, so that nullptr becomes null for failures that carry no code,
  // and can be compared directly with the field.
  nlohmann::json code;
  std::string message;
};

TEST_F(JsonOutput, AFailureIsOneObjectOnStderr) {
  // Slot 9 is empty because this test stores nothing.
  const FailureCase cases[] = {
      {{"select", "9"}, 18, -8, "The program slot is not occupied."},
      {{"freq", "A", "120"},
       2,
       nullptr,
       "usage error: mhz: 120 MHz is outside the range 87.5 to 108.0 MHz"},
      {{"state", "apply", "/nonexistent/state.json"},
       3,
       nullptr,
       "cannot open /nonexistent/state.json: "},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("--json");
    const ToolResult r = Run(arguments);
    EXPECT_EQ(r.exit_code, c.exit) << c.arguments[0];
    EXPECT_EQ(r.out, "");
    ASSERT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    const auto error = nlohmann::json::parse(r.err);
    // The two sizes catch fields added beside "error" or beside exit, code and message.
    EXPECT_EQ(error.size(), 1U) << r.err;
    EXPECT_EQ(error.at("error").size(), 3U) << r.err;
    EXPECT_EQ(error.at("error").at("exit"), c.exit) << r.err;
    EXPECT_EQ(error.at("error").at("code"), c.code) << r.err;
    // rfind from position 0 tests for a prefix. The message for the missing file needs this: the
    // reason after "cannot open ...: " is left open.
    EXPECT_EQ(error.at("error").at("message").get<std::string>().rfind(c.message, 0), 0U) << r.err;
  }
  // Every line of a failure goes into the one message.
  const ToolResult port = RunTool({"-d", "/nonexistent/kt-device", "--json", "status"});
  EXPECT_EQ(port.exit_code, 12);
  // In the raw string \n stays two characters, which the JSON parser turns into the line break
  // between the two lines of the message.
  EXPECT_EQ(nlohmann::json::parse(port.err),
            nlohmann::json::parse(R"({"error": {"exit": 12, "code": -2, "message":
                "The serial interface could not be intialized.\nport 1 (/nonexistent/kt-device): no such device"}})"))
      << port.err;
  // A seq command's failure with more than one line.
  const std::string hex = dir_.path() + "/gaps.txt";
  std::ofstream(hex) << "1234 0000 0000 ----\n1234 ---- 0000 0000\n";
  const ToolResult seq = RunTool({"--json", "seq", "convert", hex, dir_.path() + "/gaps.rds"});
  EXPECT_EQ(seq.exit_code, 3);
  // The outer braces hold a list of key and value pairs, which the library turns into an object.
  EXPECT_EQ(nlohmann::json::parse(seq.err),
            nlohmann::json({{"error",
                             {{"exit", 3},
                              {"code", nullptr},
                              {"message", hex + ":1: block 4 is missing (----)\n" +
                                              "(--skip-incomplete leaves such lines out)"}}}}))
      << seq.err;
  // A usage error is found before the command runs: still one object, in the user's language.
  const ToolResult usage =
      RunTool({"--json", "switch", "pilot", "maybe"}, {{"LANG", "de_DE.UTF-8"}});
  EXPECT_EQ(usage.exit_code, 2);
  const auto error = nlohmann::json::parse(usage.err).at("error");
  EXPECT_EQ(error.at("exit"), 2);
  EXPECT_TRUE(error.at("code").is_null());
  EXPECT_NE(error.at("message").get<std::string>().find("kt47200m --help"), std::string::npos)
      << usage.err;
  EXPECT_EQ(error.at("message").get<std::string>().rfind("Aufruffehler: ", 0), 0U) << usage.err;
}

// Each line of watch --json carries the local time with its offset, like the readable lines.
TEST_F(JsonOutput, WatchLinesCarryTheTime) {
  struct ZoneCase {
    const char* tz;
    const char* offset;
  };
  // POSIX zone strings count hours west of Greenwich as positive, so "XST-5:30" is +05:30 and
  // "YST8" is -08:00. They spell out their offset and need no zone database.
  for (const ZoneCase zone :
       {ZoneCase{"UTC0", "+00:00"}, ZoneCase{"XST-5:30", "+05:30"}, ZoneCase{"YST8", "-08:00"}}) {
    const auto before = std::chrono::system_clock::now();
    const ToolResult r =
        Run({"watch", "--json", "--count", "2", "--interval", "0.05"}, {{"TZ", zone.tz}});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
      // ordered_json keeps the keys as written, so begin() is the first one on the line; plain
      // json would sort them.
      const auto json = nlohmann::ordered_json::parse(line);
      EXPECT_EQ(json.begin().key(), "time");
      const std::string time = json.at("time");
      EXPECT_TRUE(
          std::regex_match(time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")))
          << time;
      // Date and time up to the seconds take 19 characters, so the offset starts at index 19.
      EXPECT_EQ(time.substr(19), zone.offset) << time;
      // The clock it shows: parsed back with its offset, within a few seconds of now.
      std::tm shown{};
      std::istringstream(time.substr(0, 19)) >> std::get_time(&shown, "%Y-%m-%dT%H:%M:%S");
      const int sign = time[19] == '-' ? -1 : 1;
      // The hours are at 20 and 21, the minutes at 23 and 24: "+05:30" gives 5 * 3600 + 30 * 60 =
      // 19800 seconds.
      const long offset =
          sign * (std::stol(time.substr(20, 2)) * 3600 + std::stol(time.substr(23, 2)) * 60);
      // timegm reads the fields as UTC, whatever zone the test itself runs in; taking the offset
      // away gives the true instant. 12:00:00+05:30 becomes 06:30:00 UTC.
      const auto at = std::chrono::system_clock::from_time_t(timegm(&shown) - offset);
      // The absolute difference is needed because the stamp has whole seconds and can lie just
      // before the start.
      EXPECT_LT(std::chrono::abs(at - before), std::chrono::seconds(5)) << time;
      EXPECT_EQ(json.at("pilot"), true);
      ++count;
    }
    // Without this count, empty output would pass the loop unchecked.
    EXPECT_EQ(count, 2);
  }
}

}  // namespace
