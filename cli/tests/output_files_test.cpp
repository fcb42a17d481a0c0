// Where the tool's outputs and inputs go: links followed, devices and pipes written to as they
// are, "-" for standard output and input, modes and owners kept, nothing left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "seq_test_files.h"
#include "tool_run.h"

namespace {

using nlohmann::literals::operator""_json_pointer;

const Environment kEnglish{{"LANG", "C"}};
constexpr const char* kDescription = "pi = \"D3C2\"\nps = \"TESTCAR\"\n";

// The names in the directory.
std::set<std::string> Names(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A scratch directory with a description, its group file and the group file as hex text.
struct Inputs {
  ScratchDir dir;
  std::string description = dir.Write("d.toml", kDescription);
  std::string groups;
  std::string hex;
  Inputs() {
    const ToolResult built = RunTool({"seq", "build", description, "-o", dir.Path("d.rds")});
    EXPECT_EQ(built.exit_code, 0) << built.err;
    groups = dir.Read("d.rds");
    const ToolResult converted = RunTool({"seq", "convert", dir.Path("d.rds"), dir.Path("d.txt")});
    EXPECT_EQ(converted.exit_code, 0) << converted.err;
    hex = dir.Read("d.txt");
  }
};

// One command that writes a file, and what the file then holds.
struct Writer {
  const char* name;
  std::vector<std::string> (*arguments)(const Inputs& in, const std::string& output);
  std::string Inputs::*expected;
};

const Writer kWriters[] = {
    {"seq build",
     [](const Inputs& in, const std::string& output) {
       return std::vector<std::string>{"seq", "build", in.description, "-o", output};
     },
     &Inputs::groups},
    {"seq convert to hex",
     [](const Inputs& in, const std::string& output) {
       return std::vector<std::string>{"seq", "convert", in.dir.Path("d.rds"), output};
     },
     &Inputs::hex},
    {"seq convert to binary",
     [](const Inputs& in, const std::string& output) {
       return std::vector<std::string>{"seq", "convert", in.dir.Path("d.txt"), output};
     },
     &Inputs::groups},
};

TEST(OutputFiles, ASymbolicLinkIsFollowedAndItsTargetReplaced) {
  for (const Writer& w : kWriters) {
    Inputs in;
    std::filesystem::create_directory(in.dir.Path("real"));
    const std::string target = in.dir.Write("real/target", "old");
    const std::string link = in.dir.Path("link");
    ASSERT_EQ(::symlink("real/target", link.c_str()), 0);
    const ToolResult r = RunTool(w.arguments(in, link), kEnglish);
    EXPECT_EQ(r.exit_code, 0) << w.name << ": " << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << w.name;
    EXPECT_EQ(in.dir.Read("real/target"), in.*w.expected) << w.name;
    EXPECT_EQ(Names(in.dir.Path("real")), std::set<std::string>{"target"}) << w.name;

    // A link to a file that does not exist yet is written through, as a shell redirection is.
    const std::string dangling = in.dir.Path("dangling");
    ASSERT_EQ(::symlink("real/new", dangling.c_str()), 0);
    EXPECT_EQ(RunTool(w.arguments(in, dangling), kEnglish).exit_code, 0) << w.name;
    EXPECT_TRUE(std::filesystem::is_symlink(dangling)) << w.name;
    EXPECT_EQ(in.dir.Read("real/new"), in.*w.expected) << w.name;
  }
}

TEST(OutputFiles, TheReplacedFileKeepsItsModeAndOwner) {
  for (const Writer& w : kWriters) {
    Inputs in;
    const std::string target = in.dir.Write("out", "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
      ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);
    }
    const ToolResult r = RunTool(w.arguments(in, target), kEnglish);
    EXPECT_EQ(r.exit_code, 0) << w.name << ": " << r.err;
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777U, 0640U) << w.name;
    if (root) {
      EXPECT_EQ(info.st_uid, 1234U) << w.name;
      EXPECT_EQ(info.st_gid, 5678U) << w.name;
    }
    EXPECT_EQ(in.dir.Read("out"), in.*w.expected) << w.name;
  }
}

// The temporary file's name does not grow with the output's: a name of 254 bytes, one short
// of the most a directory entry takes, works.
TEST(OutputFiles, ALongFileNameWorksAndNoTemporaryFileStays) {
  for (const Writer& w : kWriters) {
    Inputs in;
    const std::set<std::string> before = Names(in.dir.Path(""));
    const std::string name(254, 'n');
    const ToolResult r = RunTool(w.arguments(in, in.dir.Path(name)), kEnglish);
    EXPECT_EQ(r.exit_code, 0) << w.name << ": " << r.err;
    EXPECT_EQ(in.dir.Read(name), in.*w.expected) << w.name;
    std::set<std::string> after = before;
    after.insert(name);
    EXPECT_EQ(Names(in.dir.Path("")), after) << w.name;

    // A failure leaves nothing either: a directory cannot be replaced.
    std::filesystem::create_directory(in.dir.Path("sub"));
    after.insert("sub");
    const ToolResult failed = RunTool(w.arguments(in, in.dir.Path("sub")), kEnglish);
    EXPECT_EQ(failed.exit_code, 3) << w.name;
    EXPECT_EQ(Names(in.dir.Path("")), after) << w.name;
    EXPECT_TRUE(std::filesystem::is_empty(in.dir.Path("sub"))) << w.name;
  }
}

// A named pipe is written to, not replaced: a reader at its other end gets the output.
TEST(OutputFiles, ANamedPipeIsWrittenToAsItIs) {
  for (const Writer& w : kWriters) {
    Inputs in;
    const std::string fifo = in.dir.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opened for reading before the tool runs; the pipe holds the little the tool writes.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const ToolResult r = RunTool(w.arguments(in, fifo), kEnglish);
    std::string received;
    char buffer[4096];
    for (ssize_t n = 0; (n = ::read(reader, buffer, sizeof buffer)) > 0;) {
      received.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(reader);
    EXPECT_EQ(r.exit_code, 0) << w.name << ": " << r.err;
    EXPECT_EQ(received, in.*w.expected) << w.name;
    struct stat info {};
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << w.name;
  }
}

// "-" is standard output for every output, with nothing but the output on it, and standard
// input for every input.
TEST(OutputFiles, ADashIsStandardOutputAndStandardInput) {
  Inputs in;
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string Inputs::*input;  // on stdin, or nullptr
    std::string Inputs::*out;    // all of stdout, or nullptr for any
  };
  const std::string rds = in.dir.Path("d.rds");
  const std::string txt = in.dir.Path("d.txt");
  const Case cases[] = {
      {"build -o -", {"seq", "build", in.description, "-o", "-"}, nullptr, &Inputs::groups},
      {"build from -", {"seq", "build", "-", "-o", "-"}, nullptr, &Inputs::groups},
      {"convert to hex on -", {"seq", "convert", rds, "-"}, nullptr, &Inputs::hex},
      {"convert to binary on -", {"seq", "convert", txt, "-"}, nullptr, &Inputs::groups},
      {"convert binary from -", {"seq", "convert", "-", "-"}, &Inputs::groups, &Inputs::hex},
      {"convert hex from -", {"seq", "convert", "-", "-"}, &Inputs::hex, &Inputs::groups},
      {"convert - --to hex",
       {"seq", "convert", "--to", "hex", "-", "-"},
       &Inputs::groups,
       &Inputs::hex},
  };
  for (const Case& c : cases) {
    const std::string input = c.input != nullptr      ? in.*c.input
                              : c.arguments[2] == "-" ? std::string(kDescription)
                                                      : std::string();
    const ToolResult r = RunToolWithInput(c.arguments, input, kEnglish);
    EXPECT_EQ(r.exit_code, 0) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, in.*c.out) << c.name;
    EXPECT_FALSE(in.dir.Exists("-")) << c.name;
  }

  const ToolResult shown = RunToolWithInput({"seq", "show", "-"}, in.groups, kEnglish);
  EXPECT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_EQ(shown.out, RunTool({"seq", "show", rds}, kEnglish).out);
  const ToolResult json = RunToolWithInput({"seq", "show", "--json", "-"}, in.groups, kEnglish);
  EXPECT_EQ(json.exit_code, 0) << json.err;
  EXPECT_EQ(nlohmann::json::parse(json.out, nullptr, false).value("/summary/ps"_json_pointer, ""),
            "TESTCAR ")
      << json.out;

  // Standard input is checked as a file is: whole groups, within the bound.
  const ToolResult cut = RunToolWithInput({"seq", "show", "-"}, in.groups.substr(0, 20), kEnglish);
  EXPECT_EQ(cut.exit_code, 3);
  EXPECT_NE(cut.err.find("-: 20 bytes is not a whole number of 13-byte groups"), std::string::npos)
      << cut.err;
}

}  // namespace
