// With a German locale the help of the tool and of every command, and the headings of status
// and list, are German.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim_fixture.h"

namespace {

// Runs the tool under a German and an English locale and compares the two outputs. For the help
// pages it collects the descriptions from both and demands that no English one turns up on the
// German page, apart from texts that are names. A description left untranslated is found this way
// without listing the translations here. The tables of status and list are checked by their
// headings.
const Environment kGerman{{"LANG", "de_DE.UTF-8"}};
const Environment kEnglish{{"LANG", "C"}};

// The texts to the right of a help page above the exit codes: descriptions of commands and
// options.
std::set<std::string> Descriptions(const std::string& help) {
  std::set<std::string> texts;
  std::istringstream lines(help);
  std::string line;
  // Stops at the exit codes in either language, because their lines are not descriptions of
  // commands or options.
  while (std::getline(lines, line) && line != "Exit codes:" && line != "Rückgabewerte:") {
    // A description begins at index 30, after an indent of two blanks and a blank at index 29. The
    // size test comes first so that index 30 exists, and requiring a non-blank there skips lines
    // whose text starts further right.
    if (line.size() > 30 && line.compare(0, 2, "  ") == 0 && line[29] == ' ' && line[30] != ' ') {
      texts.insert(line.substr(30));
    }
  }
  return texts;
}

TEST(German, TheHelpOfTheToolAndOfEveryCommandIsGerman) {
  const std::vector<std::vector<std::string>> commands{
      {},
      {"status"},
      {"freq"},
      {"carrier"},
      {"switch"},
      {"reset"},
      {"list"},
      {"free"},
      {"count"},
      {"select"},
      {"delete"},
      {"upload"},
      {"demo"},
      {"state"},
      {"state", "save"},
      {"state", "apply"},
      {"watch"},
      {"ports"},
      {"seq"},
      {"seq", "build"},
      {"seq", "show"},
      {"seq", "convert"},
      {"help"},
      {"scenario"},
      {"scenario", "build"},
      {"scenario", "show"},
      {"scenario", "upload"},
  };
  // Names, not words: the same in both languages.
  const std::set<std::string> names{"sk bk dk pilot stereo st1l st1r st2l st2r"};
  for (const auto& command : commands) {
    std::vector<std::string> arguments = command;
    arguments.emplace_back("--help");
    const ToolResult german = RunTool(arguments, kGerman);
    const ToolResult english = RunTool(arguments, kEnglish);
    // The empty entry in the list is the tool's own help, which has no command name to show in
    // failure messages.
    const std::string what = command.empty() ? "kt47200m" : command.back();
    ASSERT_EQ(german.exit_code, 0) << what;
    for (const char* english_word : {"Usage:", "Options:", "Subcommands:", "Positionals:",
                                     "REQUIRED", "Exit codes:", "Print this help"}) {
      EXPECT_EQ(german.out.find(english_word), std::string::npos) << what << ": " << german.out;
    }
    EXPECT_NE(german.out.find("Aufruf: "), std::string::npos) << what;
    EXPECT_NE(german.out.find("Rückgabewerte:"), std::string::npos) << what;
    const std::set<std::string> texts = Descriptions(german.out);
    // Guards the loop below: if the layout changed and nothing were collected, no English text
    // could be found in the empty set and the test would pass without checking anything.
    EXPECT_FALSE(texts.empty()) << what;
    for (const std::string& text : Descriptions(english.out)) {
      // The list of switch names reads the same in both languages, so finding it on the German
      // page is no error.
      if (names.count(text) == 0) {
        EXPECT_EQ(texts.count(text), 0U) << what << ": \"" << text << "\" is not German";
      }
    }
  }
  // The help command shows the same pages.
  EXPECT_EQ(Descriptions(RunTool({"help", "upload"}, kGerman).out),
            Descriptions(RunTool({"upload", "--help"}, kGerman).out));
}

class GermanTables : public SimFixture {};

TEST_F(GermanTables, StatusAndListHaveGermanHeadings) {
  const ToolResult status = Run({"status"}, kGerman);
  ASSERT_EQ(status.exit_code, 0) << status.err;
  // The heading must be the very start of the output, padded to twelve characters.
  EXPECT_EQ(status.out.rfind("Programm    ", 0), 0U) << status.out;
  EXPECT_NE(status.out.find("\nFrequenz A  87.5 MHz\nFrequenz B  "), std::string::npos)
      << status.out;
  EXPECT_NE(status.out.find("\nTräger      A\n"), std::string::npos) << status.out;
  EXPECT_EQ(Run({"status"}, kEnglish).out.rfind("prog     ", 0), 0U);

  ASSERT_EQ(Run({"demo", "1", "--slot", "3"}).exit_code, 0);
  const ToolResult list = Run({"list"}, kGerman);
  ASSERT_EQ(list.exit_code, 0) << list.err;
  // Compares the first line alone, up to the line break, since the rows below depend on the stored
  // program.
  EXPECT_EQ(list.out.substr(0, list.out.find('\n')),
            " Nr.  Name     Gruppen    Byte   Anzahl Folge     Sekunden");
  EXPECT_EQ(Run({"list"}, kEnglish).out.rfind("slot  name      groups", 0), 0U);
}

}  // namespace
