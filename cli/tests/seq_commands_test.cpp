// kt47200m seq: the commands as a user runs them, with their exit codes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <string>

#include "seq_test_files.h"
#include "tool_run.h"

namespace {

// The C locale gives English messages, which the exact comparisons below rely on. It is only a
// default: the German test passes it together with --lang de and expects German.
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
  // Four groups carry the name and one the clock. The text has 38 characters, 39 with its closing
  // carriage return, and so takes ten groups of four. That makes 15 groups of 13 bytes; the three
  // frequencies add none, as they travel in the name's groups.
  EXPECT_EQ(built.out, dir.Path("car.rds") + ": 15 groups, 195 bytes\n");

  // The global --json after the command, as for the device commands.
  const ToolResult shown = RunTool({"seq", "show", dir.Path("car.rds"), "--json"}, kEnglish);
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  // The parsed document is a temporary, so the summary is copied out of it. A reference would
  // dangle after this line.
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
  // The same description gives the same bytes on a second run: the clock time comes from ct, not
  // from the moment of building, and -q changes only what is printed.
  EXPECT_EQ(dir.Read("again.rds"), dir.Read("car.rds"));
}

// Follows one damaged file through the commands. Exit code 3 stands for input that cannot be used,
// 4 for a command that did its work but met wrong check words.
TEST(SeqCommands, FaultsGiveTheirExitCodes) {
  ScratchDir dir;
  const std::string bad = dir.Write("bad.toml", "pi = 1\nps = \"TESTCARXX\"\n");
  const ToolResult r = RunTool({"seq", "build", bad, "-o", dir.Path("x.rds")}, kEnglish);
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.err,
            "kt47200m: " + bad + ": ps: \"TESTCARXX\" has 9 characters, at most 8 are allowed\n");
  // The description is rejected before an output file appears, so a failed build leaves nothing
  // behind that could be taken for a result.
  EXPECT_FALSE(dir.Exists("x.rds"));

  const std::string good = dir.Write("good.toml", "pi = 1\nps = \"OK\"\n");
  ASSERT_EQ(RunTool({"seq", "build", good, "-o", dir.Path("ok.rds")}).exit_code, 0);
  std::string bytes = dir.Read("ok.rds");
  // Byte 40 is the second byte of the last of four groups. Block 1 covers the first 26 bits of a
  // group, so each bit of this byte belongs to it.
  bytes[13 * 3 + 1] = static_cast<char>(bytes[13 * 3 + 1] ^ 0x80);  // group 3, block 1
  const std::string corrupted = dir.Write("corrupted.rds", bytes);
  const ToolResult shown = RunTool({"seq", "show", corrupted}, kEnglish);
  EXPECT_EQ(shown.exit_code, 4);
  EXPECT_NE(shown.out.find("CHECK WORD WRONG in block 1\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.err.find("groups with wrong check words: 1 of 4"), std::string::npos);

  const ToolResult hex = RunTool({"seq", "convert", corrupted, dir.Path("c.txt")}, kEnglish);
  EXPECT_EQ(hex.exit_code, 4);
  // The text file is written in spite of exit code 4, with dashes in place of the damaged word.
  // The steps below need it as their input.
  EXPECT_NE(dir.Read("c.txt").find("---- "), std::string::npos);
  const ToolResult back = RunTool({"seq", "convert", dir.Path("c.txt"), dir.Path("c.rds")});
  EXPECT_EQ(back.exit_code, 3);
  EXPECT_NE(back.err.find("c.txt:4: block 1 is missing (----)"), std::string::npos) << back.err;
  EXPECT_EQ(RunTool({"seq", "convert", dir.Path("c.txt"), dir.Path("c.rds"), "--skip-incomplete"})
                .exit_code,
            0);
  // The incomplete line is left out and three groups of 13 bytes remain.
  EXPECT_EQ(dir.Read("c.rds").size(), 39U);
}

// The messages follow the tool's language, chosen by option or by locale; exit codes and the
// technical tokens in them (keys, paths, values) stay.
TEST(SeqCommands, MessagesComeInGerman) {
  ScratchDir dir;
  const auto description = [&dir](const char* name, const char* toml) {
    return dir.Write(name, toml);
  };
  const std::string good = description("good.toml", "pi = 1\nps = \"OK\"\n");
  ASSERT_EQ(RunTool({"seq", "build", good, "-o", dir.Path("ok.rds")}, kEnglish).exit_code, 0);
  std::string bytes = dir.Read("ok.rds");
  // Byte 27 lies in block 1 of the third group, which the messages call group 2. The flipped bit
  // makes both show and convert end with exit code 4.
  bytes[13 * 2 + 1] = static_cast<char>(bytes[13 * 2 + 1] ^ 0x01);  // group 2, block 1
  const std::string corrupted = dir.Write("corrupted.rds", bytes);
  const std::string hex = dir.Write("gap.txt", "1234 0548 E705 5A55\n1234 ---- E705 5A55\n");

  struct Case {
    std::vector<std::string> arguments;
    int exit_code;
    std::string out;  // all of stdout
    // Written without the program's leading "kt47200m: " and the final newline, which the
    // comparison adds. A message of two lines has to carry the second line's prefix itself, as the
    // --skip-incomplete hint does.
    std::string err;  // all of stderr
  };
  // Each build case writes to the same x.rds. Only the last one succeeds, and in the second round
  // it replaces the file from the first.
  const auto build = [&dir](const std::string& file) {
    return std::vector<std::string>{"seq", "build", file, "-o", dir.Path("x.rds")};
  };
  // Filling the table writes the description files, once for both rounds. Some limits to note: ps
  // is measured in characters, long_ps in UTF-8 bytes, so the ß counts twice and 33 characters
  // make 34 bytes. In taken.toml [ert] names no group and collides through its default, 12A.
  const Case cases[] = {
      {build(description("key.toml", "pi = 1\ncolour = \"red\"\n")), 3, "",
       dir.Path("key.toml") +
           ": colour: Unbekannter Schlüssel (bekannt: pi, pty, tp, ta, ms, di, ps, rt, af, ct, "
           "ptyn, ecc, eon, schedule, pin, long_ps, oda, rtplus, ert, tmc)"},
      {build(description("range.toml", "pi = 1\npty = 32\n")), 3, "",
       dir.Path("range.toml") + ": pty: 32 liegt außerhalb des Bereichs 0 bis 31"},
      {build(description("ltn.toml", "pi = 1\n[tmc]\nltn = 0\n")), 3, "",
       dir.Path("ltn.toml") + ": tmc.ltn: 0 liegt außerhalb des Bereichs 1 bis 63"},
      {build(description("taken.toml", "pi = 1\nrt = \"x\"\n[rtplus]\ngroup = \"12A\"\n[ert]\n")),
       3, "",
       dir.Path("taken.toml") + ": ert.group: Gruppentyp 12A ist schon von rtplus.group belegt"},
      {build(description("lps.toml", "pi = 1\nlong_ps = \"Zweiunddreißig Bytes sind zu lang\"\n")),
       3, "",
       dir.Path("lps.toml") +
           ": long_ps: \"Zweiunddreißig Bytes sind zu lang\" hat 34 Byte UTF-8, erlaubt sind "
           "höchstens 32"},
      {build(description("char.toml", "pi = 1\nps = \"A~B\"\n")), 3, "",
       dir.Path("char.toml") +
           ": ps: Zeichen \"~\" (U+007E, Zeichen 2 von \"A~B\") ist nicht im RDS-Zeichensatz"},
      {build(description("long.toml", "pi = 1\nps = \"TESTCARXX\"\n")), 3, "",
       dir.Path("long.toml") + ": ps: \"TESTCARXX\" hat 9 Zeichen, erlaubt sind höchstens 8"},
      {{"seq", "show", dir.Path("missing.rds")},
       3,
       "",
       dir.Path("missing.rds") +
           " kann nicht geöffnet werden: Datei oder Verzeichnis nicht vorhanden"},
      {{"seq", "convert", hex, dir.Path("gap.rds")},
       3,
       "",
       hex + ":2: Block 2 fehlt (----)\nkt47200m: (--skip-incomplete lässt solche Zeilen aus)"},
      {{"seq", "convert", corrupted, dir.Path("c.txt")},
       4,
       dir.Path("c.txt") + ": 4 Gruppen als Hex-Text\n",
       corrupted + ": Gruppe 2, Block 1: Prüfwort falsch, als ---- geschrieben"},
      {build(good), 0, dir.Path("x.rds") + ": 4 Gruppen, 52 Byte\n", ""},
  };
  // German is chosen once by option against an English locale and once by locale alone. Both must
  // give identical output for each case.
  const std::vector<std::pair<std::vector<std::string>, Environment>> choices{
      {{"--lang", "de"}, kEnglish},
      {{}, {{"LANG", "de_DE.UTF-8"}}},
  };
  for (const auto& [option, environment] : choices) {
    for (const Case& c : cases) {
      std::vector<std::string> arguments = option;
      arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
      const ToolResult r = RunTool(arguments, environment);
      // The option words come first, so the subcommand sits one place after "seq": index 3 with
      // --lang de, index 1 without.
      const std::string context = arguments[option.size() + 1] + " " + arguments.back();
      EXPECT_EQ(r.exit_code, c.exit_code) << context << ": " << r.err;
      EXPECT_EQ(r.out, c.out) << context;
      // An empty expectation means that stderr must be wholly empty, without even the prefix.
      EXPECT_EQ(r.err, c.err.empty() ? "" : "kt47200m: " + c.err + "\n") << context;
    }
  }

  // The summary of seq show after its results; the results themselves stay as they are.
  const ToolResult shown = RunTool({"--lang", "de", "seq", "show", corrupted}, kEnglish);
  EXPECT_EQ(shown.exit_code, 4);
  EXPECT_EQ(shown.err, "kt47200m: " + corrupted + ": Gruppen mit falschen Prüfwörtern: 1 von 4\n");
  const ToolResult json = RunTool({"seq", "show", corrupted, "--json"}, {{"LANG", "de_DE.UTF-8"}});
  EXPECT_EQ(json.exit_code, 4);
  // The keys of the JSON output stay English under a German locale, so scripts can rely on them.
  EXPECT_EQ(nlohmann::json::parse(json.out)["summary"]["groups_with_errors"], 1);

  // --lang en wins over a German locale.
  const ToolResult english =
      RunTool({"--lang", "en", "seq", "show", dir.Path("missing.rds")}, {{"LANG", "de_DE.UTF-8"}});
  EXPECT_EQ(english.exit_code, 3);
  // Only the start is compared; the reason after the path is left open.
  EXPECT_EQ(english.err.rfind("kt47200m: cannot open " + dir.Path("missing.rds") + ": ", 0), 0U)
      << english.err;
}

// A pipe without a writer would keep a reader waiting for ever: it is refused at once, as are
// devices.
TEST(SeqCommands, PipesAndDevicesAreRefusedWithoutWaiting) {
  ScratchDir dir;
  const std::string fifo = dir.Path("fifo");
  // The owner may read and write the pipe, so the refusal comes from the file's type and not from
  // its permissions. Opening it for reading the ordinary way would block until a writer appears,
  // and the test would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::vector<std::string>> cases{
      {"seq", "show", fifo},
      {"seq", "show", "--json", fifo},
      {"seq", "convert", fifo, dir.Path("x.txt")},
      {"seq", "build", fifo, "-o", dir.Path("x.rds")},
      {"seq", "show", "/dev/zero"},
      {"state", "apply", fifo},
      {"state", "apply", "/dev/zero"},
  };
  for (const auto& arguments : cases) {
    const ToolResult r = RunTool(arguments, kEnglish);
    EXPECT_EQ(r.exit_code, 3) << arguments[1] << " " << arguments.back();
    // For convert and build the last argument is the output, so the message must name the pipe
    // instead. /dev/zero is the last argument wherever it is used.
    const std::string message = "cannot read " +
                                (arguments.back() == "/dev/zero" ? arguments.back() : fifo) +
                                ": not a regular file";
    // Each row has at least three words, so index 2 exists. With --json the error goes to stderr
    // as a JSON object instead of a prefixed line.
    if (arguments[2] == "--json") {
      EXPECT_EQ(
          nlohmann::json::parse(r.err),
          nlohmann::json({{"error", {{"exit", 3}, {"code", nullptr}, {"message", message}}}}));
    } else {
      EXPECT_EQ(r.err, "kt47200m: " + message + "\n") << arguments[1];
    }
  }
}

// The test creates none of the files it names. A missing file gives exit code 3, so 2 shows that
// the command line was judged before any file was opened. In the last row only the value of --to
// is wrong.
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
