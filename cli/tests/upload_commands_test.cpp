// upload and demo: what arrives at the simulated generator, file errors, progress.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "rds/demo_programs.h"
#include "sim_fixture.h"
#include "temp_dir.h"

namespace {

// Makes data that shows a lost or swapped byte: 37 is odd, so the values repeat only after 256
// bytes. The first are 11, 48 and 85; the eighth is 7 * 37 + 11 = 270, stored as 14.
std::vector<std::uint8_t> Pattern(std::size_t bytes) {
  std::vector<std::uint8_t> data(bytes);
  for (std::size_t i = 0; i < bytes; ++i) {
    data[i] = static_cast<std::uint8_t>(i * 37 + 11);
  }
  return data;
}

// The upload as it goes over the line: header, two upper-case hex digits a byte, CR LF.
std::string Wire(int slot, int times, int next, const std::string& name,
                 const std::vector<std::uint8_t>& data) {
  // The length field counts data bytes, not hex digits. Slot 5, 3 times, next 7 and 130 bytes
  // named a.b give "PROG 5 130 3 7 a.b ", and the digits follow its last blank directly.
  std::string wire = "PROG " + std::to_string(slot) + " " + std::to_string(data.size()) + " " +
                     std::to_string(times) + " " + std::to_string(next) + " " + name + " ";
  char hex[3];
  for (const std::uint8_t byte : data) {
    std::snprintf(hex, sizeof hex, "%02X", byte);
    wire += hex;
  }
  return wire + "\r\n";
}

// SlotAt and Program ask the simulated generator itself, so a test checks what was stored or
// selected apart from what the tool prints.
class UploadCommands : public SimFixture {
 protected:
  // Writes in binary so that the bytes reach the file unchanged, and replaces a file of the same
  // name. The stream closes on return, before the tool opens the path.
  std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& data) {
    std::string path = dir_.path() + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    EXPECT_TRUE(out.good());
    return path;
  }
  std::optional<ktsim::Slot> SlotAt(int slot) {
    return Simulator().withGenerator([slot](ktsim::Generator& g) { return g.slot(slot); });
  }
  int Program() {
    return Simulator().withGenerator([](ktsim::Generator& g) { return g.program(); });
  }

  ktsim::testing::TempDir dir_;
};

// The file name and the options are UTF-8 as typed; wire_name holds the bytes the generator gets,
// one per character.
struct NameCase {
  const char* file;
  std::vector<std::string> options;
  const char* wire_name;
};

TEST_F(UploadCommands, StoresTheFileUnderTheProgramsName) {
  const auto data = Pattern(130);
  // A name with a dot is cut at its last one and then to eight characters: a.b.bin gives a.b and
  // Verkehrsfunk.rds gives Verkehrs. The blank in "Test 1" becomes an underscore because blanks
  // part the header's fields. Ä and Ü go out as the single bytes C4 and DC. The literal for Übung
  // is split since b is a hex digit and would otherwise be read as part of the escape.
  const NameCase cases[] = {
      {"Verkehrsfunk.rds", {}, "Verkehrs"},
      {"a.b.bin", {}, "a.b"},
      {"README", {}, "READM"},
      {"Ärger.raw", {}, "\xC4rger"},
      {"x.rds", {"--name", "Test 1"}, "Test_1"},
      {"x.rds",
       {"--name", "Übung"},
       "\xDC"
       "bung"},
  };
  for (const auto& c : cases) {
    const std::string path = WriteFile(c.file, data);
    // The cases use the same slot and data, so an earlier upload must not be left for the search
    // below to find.
    Simulator().clearReceived();
    std::vector<std::string> arguments = {"upload",  path, "--slot", "5",
                                          "--times", "3",  "--next", "7"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ToolResult r = Run(arguments);
    ASSERT_EQ(r.exit_code, 0) << c.file << ": " << r.err;
    EXPECT_NE(Simulator().received().find(Wire(5, 3, 7, c.wire_name, data)), std::string::npos)
        << c.file << ": " << Simulator().received().substr(0, 80);
    const auto stored = SlotAt(5);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->data, data);
    EXPECT_EQ(stored->name, c.wire_name);
    EXPECT_EQ(stored->times, 3);
    EXPECT_EQ(stored->next, 7);
    // No --select was given, so storing must leave the selected program alone.
    EXPECT_EQ(Program(), 0) << "stored only";
  }
  const ToolResult told = Run({"upload", WriteFile("Info.rds", data), "--slot", "9"});
  EXPECT_EQ(told.out, "stored 'Info' in slot 9 (130 bytes)\n");
  // With -q a success prints nothing, yet --select still takes effect: the program becomes 9.
  const ToolResult quiet =
      Run({"-q", "upload", WriteFile("Info.rds", data), "--slot", "9", "--select"});
  EXPECT_EQ(quiet.exit_code, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(Program(), 9);
}

// "-" reads the groups from standard input, checked as a file's are.
TEST_F(UploadCommands, ADashReadsStandardInput) {
  const auto data = Pattern(130);
  const std::string bytes(data.begin(), data.end());
  const ToolResult r = RunWithInput({"upload", "-", "--slot", "4", "--name", "Piped"}, bytes);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto stored = SlotAt(4);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->data, data);
  EXPECT_EQ(stored->name, "Piped");

  Simulator().clearReceived();
  // 20 bytes are one group of 13 and 7 over. The length is refused before anything goes to the
  // generator, and the message names the input as "-".
  const ToolResult cut = RunWithInput({"upload", "-", "--slot", "4"}, bytes.substr(0, 20));
  EXPECT_EQ(cut.exit_code, 3);
  EXPECT_EQ(cut.err,
            "kt47200m: the length of - is not a multiple of 13 (1 RDS group holds 13 bytes)\n");
  EXPECT_EQ(Simulator().received(), "");
}

TEST_F(UploadCommands, DemoProgramsGoOutAsTheControlProgramSendsThem) {
  for (const int number : {1, 2}) {
    const rds::DemoProgram& demo = rds::DemoProgramFor(number);
    const std::vector<std::uint8_t> data(demo.data, demo.data + demo.Bytes());
    Simulator().clearReceived();
    const ToolResult r = Run({"demo", std::to_string(number), "--slot", "12", "--select"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string name = number == 1 ? "Demo_1" : "Demo_2";
    // demo sends 0 for times and next when those options are not given.
    EXPECT_NE(Simulator().received().find(Wire(12, 0, 0, name, data)), std::string::npos);
    ASSERT_TRUE(SlotAt(12).has_value());
    EXPECT_EQ(SlotAt(12)->data, data);
    EXPECT_EQ(Program(), 12);
  }
  // 3 is no demo number, and the second call lacks --slot; both count as usage errors.
  EXPECT_EQ(Run({"demo", "3", "--slot", "1"}).exit_code, 2);
  EXPECT_EQ(Run({"demo", "1"}).exit_code, 2);
}

struct FileCase {
  std::string path;
  std::string english;
  std::string german;
};

TEST_F(UploadCommands, UnreadableFilesGiveExitCodeThreeAndSendNothing) {
  const std::string odd = WriteFile("odd.rds", Pattern(14));
  const std::string missing = dir_.path() + "/missing.rds";
  const FileCase cases[] = {
      {missing, "cannot read " + missing + ": no such file",
       missing + " kann nicht gelesen werden: Datei nicht vorhanden"},
      {odd, "the length of " + odd + " is not a multiple of 13 (1 RDS group holds 13 bytes)",
       "die Länge von " + odd + " ist kein Vielfaches von 13 (1 RDS-Gruppe belegt 13 Byte)"},
      {dir_.path(), "cannot read " + dir_.path() + ": permission denied, or a directory",
       dir_.path() + " kann nicht gelesen werden: Zugriff verweigert, oder ein Verzeichnis"},
      {"/dev/null", "cannot read /dev/null: not a regular file",
       "/dev/null kann nicht gelesen werden: keine gewöhnliche Datei"},
  };
  for (const auto& c : cases) {
    for (const bool german : {false, true}) {
      Simulator().clearReceived();
      const ToolResult r =
          Run({"upload", c.path, "--slot", "3"}, {{"LANG", german ? "de_DE.UTF-8" : "C.UTF-8"}});
      EXPECT_EQ(r.exit_code, 3) << c.path;
      EXPECT_EQ(r.err, "kt47200m: " + (german ? c.german : c.english) + "\n");
      EXPECT_EQ(Simulator().received(), "") << c.path;
    }
  }
  // The file alone would give code 3. A name of nine characters is a usage error and is found
  // first, which gives 2.
  EXPECT_EQ(Run({"upload", odd, "--slot", "3", "--name", "NineChars"}).exit_code, 2);
}

TEST_F(UploadCommands, GeneratorRefusalsGiveTheLibrarysCode) {
  // 130 bytes, which do not fit when the simulator is started with 100 below.
  const std::string path = WriteFile("big.rds", Pattern(std::size_t{13} * 10));
  Restart({}, 100);
  ToolResult r = Run({"upload", path, "--slot", "3"});
  EXPECT_EQ(r.exit_code, 15);
  EXPECT_EQ(r.err, "kt47200m: not enough memory free in the RDS-coder\n");

  ktsim::Faults differs;
  differs.storeDiffers = true;
  Restart(differs);
  r = Run({"upload", path, "--slot", "3", "--times", "2", "--select"}, {{"LANG", "de_DE.UTF-8"}});
  EXPECT_EQ(r.exit_code, 17);
  EXPECT_EQ(r.err, "kt47200m: Programmplatz wurde falsch programmiert.\n");
  EXPECT_EQ(Program(), 0) << "not selected after a failed upload";
}

// The bar goes to a terminal only, and not with --quiet.
TEST_F(UploadCommands, ProgressShowsOnlyOnATerminal) {
  ktsim::Faults paced;
  paced.paced = true;
  // The transfer has to take real time, or the upload could end before a remaining time is shown.
  Restart(paced);
  const std::string path =
      WriteFile("paced.rds", Pattern(std::size_t{13} * 40));  // about 1.3 s on the line
  const std::vector<std::string> upload = {"-d", Simulator().path(), "upload", path, "--slot", "3"};

  const ToolResult terminal = RunToolOnTerminal(upload, {{"LANG", "C"}});
  ASSERT_EQ(terminal.exit_code, 0) << terminal.out;
  EXPECT_NE(terminal.out.find("s left"), std::string::npos) << terminal.out;
  EXPECT_NE(terminal.out.find("[####################] 100 %"), std::string::npos) << terminal.out;
  EXPECT_NE(terminal.out.find("stored 'paced'"), std::string::npos) << terminal.out;

  const ToolResult german = RunToolOnTerminal(upload, {{"LANG", "de_DE.UTF-8"}});
  // ESC [ K erases the rest of the terminal's line, so a shorter text leaves nothing of a longer
  // one behind it.
  EXPECT_NE(german.out.find(" s\033[K"), std::string::npos) << german.out;
  EXPECT_NE(german.out.find("noch "), std::string::npos) << german.out;

  std::vector<std::string> quiet = upload;
  quiet.insert(quiet.begin(), "--quiet");
  const ToolResult silent = RunToolOnTerminal(quiet, {{"LANG", "C"}});
  ASSERT_EQ(silent.exit_code, 0) << silent.out;
  EXPECT_EQ(silent.out, "");

  // Without a terminal the output must be the closing message alone, to the byte; a bar in either
  // stream would fail here.
  const ToolResult piped = RunTool(upload, {{"LANG", "C"}});
  ASSERT_EQ(piped.exit_code, 0) << piped.err;
  EXPECT_EQ(piped.err, "");
  EXPECT_EQ(piped.out, "stored 'paced' in slot 3 (520 bytes)\n");
}

}  // namespace
