// What every command of the tool shares: the global options, the language of messages, the
// exit code, and the way to the generator. Command groups register their subcommands with
// AddCommand; main runs the one the user chose once the whole command line is parsed.
#ifndef CLI_CONTEXT_H
#define CLI_CONTEXT_H

#include <functional>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "exit_codes.h"
#include "help_texts.h"
#include "language.h"
#include "messages.h"
#include "session.h"

namespace CLI {
class App;
}

namespace cli {

class Context {
 public:
  // Global options, filled by the parser.
  std::string device;       // -d: the device of port 1; empty = none given
  int port = 1;             // -p: the port to open, 1 to 8
  bool json = false;        // --json: results as JSON
  bool quiet = false;       // --quiet: no progress, no confirmations on stdout
  std::string lang_option;  // --lang: "de" or "en"; empty = from the locale
  std::string trace;        // --trace: the trace file, "-" standard error; empty = KT47200M_TRACE

  Language language = Language::kEnglish;

  // Adds subcommand `name` to `parent` and makes `action` its work.
  CLI::App* AddCommand(CLI::App& parent, const std::string& name, const std::string& help,
                       std::function<void()> action);
  // The action of the deepest subcommand the user chose; null when that has none.
  [[nodiscard]] const std::function<void()>* ChosenAction(const CLI::App& app) const;

  // Takes the language from --lang on the command line, else from the locale, so that the
  // help and the parser's messages come in it. Run before the commands register.
  void ChooseLanguage(int argc, const char* const* argv);
  // Settles the language; -d's device becomes port 1's. Run once after parsing.
  void Prepare();

  // A help text in the user's language.
  [[nodiscard]] std::string Help(HelpMsg id) const;
  // A message in the user's language.
  [[nodiscard]] std::string Say(Msg id,
                                std::initializer_list<std::string_view> arguments = {}) const;
  // Writes "kt47200m: text" to stderr.
  static void Error(std::string_view text);
  // Error, and the exit code unless an earlier failure set one. With --json the text waits
  // for the one JSON object that Finish writes instead.
  void Fail(int exit_code, std::string_view text);
  // A further line about a failure, as Fail shows its text.
  void Explain(std::string_view text);
  // With --json, writes `result` (what the command did) to stdout as one line.
  void Report(const nlohmann::ordered_json& result) const;
  // The end of a run that ends with `exit_code`: with --json and a failure, writes
  // {"error": {"exit": N, "code": library code or null, "message": "..."}} to stderr.
  // Returns `exit_code`.
  int Finish(int exit_code) const;

  // Opens the chosen port: -d's device, else the device the port is mapped to, traced to
  // --trace's file or KT47200M_TRACE's. On failure reports the library's text, the device
  // and the system's reason (or why --trace's file cannot be written), sets the exit code
  // and returns false.
  bool Connect();
  // The session with the generator that Connect opens.
  kt::Session& Generator() { return generator_; }
  // True for a result >= 0. A negative library result is reported with its text and gives
  // exit code 10 + |code|.
  bool Check(int result);

  // Readies the library to select `slot`: it selects only slots of its cached directory,
  // which a fresh process has not read yet, so a slot above 0 lists the directory first.
  // False (with the failure reported) when that listing fails.
  bool ListBeforeSelecting(int slot);
  // The library's text for a result code, as UTF-8 in the message language.
  [[nodiscard]] std::string LibraryText(int code) const;

  [[nodiscard]] int ExitCode() const { return exit_code_; }

 private:
  // The device Connect opens.
  [[nodiscard]] std::string Device() const;
  // True when `path` can be appended to; otherwise reports why (exit code 3).
  bool TraceWritable(const std::string& path);

  bool language_chosen_ = false;
  int exit_code_ = kExitOk;
  std::vector<std::string> failure_lines_;  // with --json: what Fail and Explain were given
  kt::Session generator_;
  std::map<const CLI::App*, std::function<void()>> actions_;
};

}  // namespace cli

#endif  // CLI_CONTEXT_H
