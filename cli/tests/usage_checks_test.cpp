// Usage errors: a mistyped command is named with the nearest one, a wrong value is named with
// its field and range, all with exit code 2 before anything is sent, in English and German.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "sim_fixture.h"
#include "temp_dir.h"

namespace {

class UsageChecks : public SimFixture {
 protected:
  ktsim::testing::TempDir dir_;
};

// A row holds only what differs between cases; the prefix and the closing hint are added in the
// loop. The messages name the field as the user meets it: --slot for an option, slot for an
// argument given by its position.
struct UsageCase {
  std::vector<std::string> arguments;
  const char* english;  // what follows "kt47200m: usage error: "
  const char* german;   // what follows "kt47200m: Aufruffehler: "
};

TEST_F(UsageChecks, EachNamesTheWordOrTheFieldAndItsRangeAndSendsNothing) {
  const std::string file = dir_.path() + "/x.rds";
  // 13 zero bytes are one whole group, so the file passes the length check and the refusal must
  // come from the argument under test.
  std::ofstream(file) << std::string(13, '\0');
  // Words near a command get one suggestion, also after seq and help; frob is near none, so the
  // commands are listed instead. Numbers are tried just past their limits: 87.4 and 108.1 for 87.5
  // to 108.0, 64 for a slot, 100 for --times. The lower limit depends on the field: delete refuses
  // 0, while --next starts at 0. -1 has to arrive as a value and not as an option, and nan is
  // refused as no number. The German text writes limits with a comma but repeats the typed value
  // unchanged.
  const UsageCase cases[] = {
      {{"stauts"},
       "unknown command 'stauts'; did you mean 'status'?",
       "unbekannter Befehl 'stauts'; ist 'status' gemeint?"},
      {{"seq", "shwo", file},
       "unknown command 'shwo'; did you mean 'show'?",
       "unbekannter Befehl 'shwo'; ist 'show' gemeint?"},
      {{"frob"},
       "unknown command 'frob' (commands: status, freq, carrier, switch, reset, list, free, "
       "count, select, delete, upload, demo, state, watch, ports, seq, trace, scenario, help)",
       "unbekannter Befehl 'frob' (Befehle: status, freq, carrier, switch, reset, list, free, "
       "count, select, delete, upload, demo, state, watch, ports, seq, trace, scenario, help)"},
      {{"watch", "--interval", "abc"},
       "--interval: \"abc\" is not a number",
       "--interval: \"abc\" ist keine Zahl"},
      {{"watch", "--count", "1.5"},
       "--count: \"1.5\" is not a whole number",
       "--count: \"1.5\" ist keine ganze Zahl"},
      {{"freq", "A", "98.55"},
       "mhz: 98.55 MHz has more than one decimal (the generator is set in steps of 0.1 MHz)",
       "mhz: 98.55 MHz hat mehr als eine Nachkommastelle (der Generator wird in Schritten von "
       "0,1 MHz eingestellt)"},
      {{"freq", "A", "87.4"},
       "mhz: 87.4 MHz is outside the range 87.5 to 108.0 MHz",
       "mhz: 87.4 MHz liegt außerhalb des Bereichs 87,5 bis 108,0 MHz"},
      {{"freq", "B", "108.1"},
       "mhz: 108.1 MHz is outside the range 87.5 to 108.0 MHz",
       "mhz: 108.1 MHz liegt außerhalb des Bereichs 87,5 bis 108,0 MHz"},
      {{"freq", "B", "-1"},
       "mhz: -1 MHz is outside the range 87.5 to 108.0 MHz",
       "mhz: -1 MHz liegt außerhalb des Bereichs 87,5 bis 108,0 MHz"},
      {{"freq", "A", "nan"}, "mhz: \"nan\" is not a number", "mhz: \"nan\" ist keine Zahl"},
      {{"select", "64"},
       "slot: 64 is outside the range 1 to 63 (or off)",
       "slot: 64 liegt außerhalb des Bereichs 1 bis 63 (oder off)"},
      {{"select", "four"},
       "slot: \"four\" is neither a slot number nor off",
       "slot: \"four\" ist weder eine Platznummer noch off"},
      {{"delete", "0"},
       "slot: 0 is outside the range 1 to 63",
       "slot: 0 liegt außerhalb des Bereichs 1 bis 63"},
      {{"delete", "x"}, "slot: \"x\" is not a whole number", "slot: \"x\" ist keine ganze Zahl"},
      {{"upload", file, "--slot", "64"},
       "--slot: 64 is outside the range 1 to 63",
       "--slot: 64 liegt außerhalb des Bereichs 1 bis 63"},
      {{"upload", file, "--slot", "3", "--times", "100"},
       "--times: 100 is outside the range 0 to 99",
       "--times: 100 liegt außerhalb des Bereichs 0 bis 99"},
      {{"demo", "1", "--slot", "3", "--next", "64"},
       "--next: 64 is outside the range 0 to 63",
       "--next: 64 liegt außerhalb des Bereichs 0 bis 63"},
      {{"upload", file, "--slot", "3", "--name", "日本"},
       "--name: \"日本\" has characters the generator cannot store (it takes those of "
       "Windows-1252 only)",
       "--name: \"日本\" enthält Zeichen, die der Generator nicht speichern kann (nur solche aus "
       "Windows-1252)"},
      {{"switch", "sk", "of"},
       "state: \"of\" is not one of on, off",
       "state: \"of\" ist keiner der Werte on, off"},
      {{"-p", "9", "status"},
       "--port: 9 is outside the range 1 to 8",
       "--port: 9 liegt außerhalb des Bereichs 1 bis 8"},
      {{}, "kt47200m needs a command", "kt47200m braucht einen Befehl"},
      {{"freq", "A"}, "mhz is missing", "mhz fehlt"},
      {{"help", "sqe"},
       "unknown command 'sqe'; did you mean 'seq'?",
       "unbekannter Befehl 'sqe'; ist 'seq' gemeint?"},
  };
  for (const UsageCase& c : cases) {
    for (const bool german : {false, true}) {
      // A copy, because the row is used again for the second language.
      std::vector<std::string> arguments = c.arguments;
      // Stands before the command word, as an option of the whole tool. The row without arguments
      // becomes a call with --lang alone, which must still ask for a command.
      arguments.insert(arguments.begin(), {"--lang", german ? "de" : "en"});
      const ToolResult r = Run(arguments);
      const std::string hint = german
                                   ? "kt47200m: 'kt47200m --help' zeigt die Befehle und Optionen."
                                   : "kt47200m: Run 'kt47200m --help' for the commands and "
                                     "options.";
      EXPECT_EQ(r.exit_code, 2) << c.english;
      // Compares the whole of stderr: the message line, then the hint line. More output, such as a
      // second complaint, would fail.
      EXPECT_EQ(r.err, std::string("kt47200m: ") + (german ? "Aufruffehler: " : "usage error: ") +
                           (german ? c.german : c.english) + "\n" + hint + "\n");
    }
  }
  // The received bytes were not cleared in the loop, so this one check covers the rows in both
  // languages.
  EXPECT_EQ(Simulator().received(), "");
}

// Times 0 means without end, so the slot given with --next cannot come up. That is a warning and
// not an error: the code stays 0 and the text goes to stderr.
TEST_F(UsageChecks, AnEndlessProgramWithANextSlotIsStoredWithAWarning) {
  const ToolResult r = Run({"demo", "1", "--slot", "3", "--times", "0", "--next", "5"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err,
            "kt47200m: --times 0 transmits the slot endlessly, so --next 5 is never reached\n");
  // Two rounds come to an end, so slot 5 can follow and there is nothing to warn of.
  const ToolResult quiet = Run({"demo", "1", "--slot", "3", "--times", "2", "--next", "5"});
  EXPECT_EQ(quiet.err, "");
}

}  // namespace
