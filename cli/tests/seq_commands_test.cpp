// kt47200m seq: the commands as a user runs them, with their exit codes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "seq_test_files.h"
#include "tool_run.h"

namespace {

const Environment kEnglish{{"LANG", "C"}};

TEST(SeqCommands, BuildThenShowAsJsonGivesWhatWasDescribed) {
  ScratchDir dir;
  const std::string description = dir.Write("car.toml",
                                            "pi = \"D3C2\"\n"
                                            "pty = 10\n"
                                            "tp = true\n"
                                            "ta = true\n"
                                            "ps = \"TESTCAR\"\n"
                                            "rt = \"Stau auf der A3 zwischen Köln und Bonn\"\n"
                                            "af = [88.0, 98.3, 107.9]\n"
                                            "ct = \"2000-01-01T23:59+01:00\"\n");
  const ToolResult built =
      RunTool({"seq", "build", description, "-o", dir.Path("car.rds")}, kEnglish);
  ASSERT_EQ(built.exit_code, 0) << built.err;
  EXPECT_EQ(built.out, dir.Path("car.rds") + ": 15 groups, 195 bytes\n");

  // The global --json after the command, as for the device commands.
  const ToolResult shown = RunTool({"seq", "show", dir.Path("car.rds"), "--json"}, kEnglish);
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  const nlohmann::json summary = nlohmann::json::parse(shown.out)["summary"];
  EXPECT_EQ(summary["pi"], "D3C2");
  EXPECT_EQ(summary["ps"], "TESTCAR ");
  EXPECT_EQ(summary["rt"], "Stau auf der A3 zwischen Köln und Bonn");
  EXPECT_EQ(summary["af"], (nlohmann::json{88.0, 98.3, 107.9}));
  EXPECT_EQ(summary["clock"]["local"], "2000-01-01T23:59+01:00");
  EXPECT_EQ(summary["pty_name"], "Pop music");
  EXPECT_EQ(summary["ta"], true);
  EXPECT_EQ(summary["tp"], true);

  const ToolResult quiet =
      RunTool({"-q", "seq", "build", description, "-o", dir.Path("again.rds")}, kEnglish);
  EXPECT_EQ(quiet.exit_code, 0);
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(dir.Read("again.rds"), dir.Read("car.rds"));
}

TEST(SeqCommands, FaultsGiveTheirExitCodes) {
  ScratchDir dir;
  const std::string bad = dir.Write("bad.toml", "pi = 1\nps = \"TESTCARXX\"\n");
  const ToolResult r = RunTool({"seq", "build", bad, "-o", dir.Path("x.rds")}, kEnglish);
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.err,
            "kt47200m: " + bad + ": ps: \"TESTCARXX\" has 9 characters, at most 8 are allowed\n");
  EXPECT_FALSE(dir.Exists("x.rds"));

  const std::string good = dir.Write("good.toml", "pi = 1\nps = \"OK\"\n");
  ASSERT_EQ(RunTool({"seq", "build", good, "-o", dir.Path("ok.rds")}).exit_code, 0);
  std::string bytes = dir.Read("ok.rds");
  bytes[13 * 3 + 1] = static_cast<char>(bytes[13 * 3 + 1] ^ 0x80);  // group 3, block 1
  const std::string corrupted = dir.Write("corrupted.rds", bytes);
  const ToolResult shown = RunTool({"seq", "show", corrupted}, kEnglish);
  EXPECT_EQ(shown.exit_code, 4);
  EXPECT_NE(shown.out.find("CHECK WORD WRONG in block 1\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.err.find("groups with wrong check words: 1 of 4"), std::string::npos);

  const ToolResult hex = RunTool({"seq", "convert", corrupted, dir.Path("c.txt")}, kEnglish);
  EXPECT_EQ(hex.exit_code, 4);
  EXPECT_NE(dir.Read("c.txt").find("---- "), std::string::npos);
  const ToolResult back = RunTool({"seq", "convert", dir.Path("c.txt"), dir.Path("c.rds")});
  EXPECT_EQ(back.exit_code, 3);
  EXPECT_NE(back.err.find("c.txt:4: block 1 is missing (----)"), std::string::npos) << back.err;
  EXPECT_EQ(RunTool({"seq", "convert", dir.Path("c.txt"), dir.Path("c.rds"), "--skip-incomplete"})
                .exit_code,
            0);
  EXPECT_EQ(dir.Read("c.rds").size(), 39U);
}

TEST(SeqCommands, UsageErrorsGiveExitCodeTwo) {
  const std::vector<std::vector<std::string>> cases{
      {"seq"},
      {"seq", "build", "d.toml"},
      {"seq", "show"},
      {"seq", "convert", "in"},
      {"seq", "convert", "in", "out", "--to", "text"},
  };
  for (const auto& arguments : cases) {
    const ToolResult r = RunTool(arguments, kEnglish);
    EXPECT_EQ(r.exit_code, 2) << arguments.size() << ": " << r.err;
    EXPECT_NE(r.err.find("usage error"), std::string::npos) << r.err;
  }
}

}  // namespace
