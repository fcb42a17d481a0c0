// state save, state apply, watch: the whole status at once.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>

#include "commands.h"
#include "context.h"
#include "interruption.h"
#include "option_checks.h"
#include "rds_kt47200m.h"
#include "read_back.h"
#include "state_json.h"
#include "switch_names.h"
#include "whole_file.h"

namespace cli {

namespace {

// One instance serves state save, state apply and watch, and each command reads just the fields
// its own options fill.
struct StateOptions {
  std::string file;
  double interval = 1.0;
  int count = 0;  // 0 = until interrupted
  bool check = false;
};

// Queries the generator before it touches the file, so a failed connection or query leaves an
// existing file as it was.
void SaveState(Context& context, const std::string& file) {
  sKT_state state{};
  if (!context.Connect() || !context.Check(context.Generator().GetState(&state))) {
    return;
  }
  std::string error;
  // The argument is optional for save; leaving it out means the same as typing "-".
  const std::string path = file.empty() ? "-" : file;
  if (!ReplaceFile(path, StateToJson(state).dump(2) + "\n", error, context.language)) {
    context.Fail(kExitFile, error);
  }
}

// Reads and parses the file before the port is opened, so an unreadable or invalid record never
// reaches the generator. The first step that fails has already reported why, and the rest are
// skipped.
void ApplyState(Context& context, const std::string& path, bool check) {
  std::string text;
  std::string error;
  if (!ReadWholeFile(path, text, error, context.language)) {
    context.Fail(kExitFile, error);
    return;
  }
  const StateFromJsonResult parsed = StateFromText(text, context.language);
  if (!parsed.ok) {
    context.Fail(kExitFile, context.Say(Msg::kJsonInvalid, {path, parsed.error}));
    return;
  }
  if (!context.Connect()) {
    return;
  }
  // Must come before SetState, which may select a program. For a saved program of 0 this sends no
  // query and returns true.
  if (!context.ListBeforeSelecting(parsed.state.prog)) {
    return;
  }
  if (!context.Check(context.Generator().SetState(parsed.state))) {
    return;
  }
  // The record applies only a positive program; a saved 0 means programs were off.
  if (parsed.state.prog == 0 && !context.Check(context.Generator().SelectProg(0))) {
    return;
  }
  // Runs after the last write, so it looks at the final state, with programs switched off if the
  // record says so.
  if (check && !CheckShown(context, parsed.state)) {
    return;
  }
  context.Report({{"command", "state apply"}, {"file", path}});
}

// "HH:MM:SS prog=5 freq_a=98.5 ... st2r=off" in the values of the readable status.
std::string WatchLine(const sKT_state& state, const std::tm& local, Language language) {
  // Keys and their order come from StateToJson, so a watch line names the values just as a saved
  // file does.
  const nlohmann::ordered_json json = StateToJson(state);
  char clock[16] = "";
  static_cast<void>(std::strftime(clock, sizeof clock, "%H:%M:%S", &local));
  std::string line = clock;
  for (const auto& [key, value] : json.items()) {
    line.append(" ").append(key).append("=").append(ValueText(value, language));
  }
  return line;
}

// "2027-01-02T06:37:47+01:00": the local time with its offset from UTC.
std::string IsoTime(const std::tm& local) {
  char text[40] = "";
  // strftime returns 0 when the text does not fit, and the buffer's content is then unspecified,
  // hence the empty string.
  if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local) == 0) {
    return "";
  }
  std::string time = text;
  // %z gives +0100; ISO 8601's extended form writes +01:00.
  if (time.size() >= 5) {
    // "2027-01-02T06:37:47+0100" has 24 characters; the colon goes in at 22 and gives "+01:00".
    time.insert(time.size() - 2, ":");
  }
  return time;
}

// One watch line as JSON: the time first, then the status.
nlohmann::ordered_json WatchJson(const sKT_state& state, const std::tm& local) {
  nlohmann::ordered_json json = {{"time", IsoTime(local)}};
  const nlohmann::ordered_json status = StateToJson(state);
  for (const auto& [key, value] : status.items()) {
    json[key] = value;
  }
  return json;
}

void Watch(Context& context, const StateOptions& options) {
  // Ctrl+C and SIGTERM end the watch between two queries, never in the middle of one.
  const WatchEnd end;
  if (!context.Connect()) {
    return;
  }
  // The wait stands before each query except the first. With a count of 3 there are two waits and
  // none after the last line; with 0 the loop has no end of its own.
  for (int shown = 0; options.count == 0 || shown < options.count; ++shown) {
    // Also a signal that came while the port was being opened.
    if (shown > 0 ? end.WaitForSignal(options.interval) : PendingSignal() != 0) {
      return;
    }
    sKT_state state{};
    if (!context.Check(context.Generator().GetState(&state))) {
      return;
    }
    // Taken after the query, so the time is that of the answer and not of the request.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
      context.Fail(kExitInternal, std::strerror(errno));
      return;
    }
    // std::endl flushes each line, so a program reading through a pipe sees it at once and not
    // when a buffer fills.
    std::cout << (context.json ? WatchJson(state, local).dump()
                               : WatchLine(state, local, context.language))
              << std::endl;
    // Output that can no longer be written, to a full disk for example, ends the watch instead of
    // querying on.
    if (!std::cout) {
      return;
    }
  }
}

}  // namespace

// The actions run after this function has returned: their copies of the shared pointer keep the
// options alive, while context is held by reference and must outlive them.
void RegisterStateCommands(CLI::App& app, Context& context) {
  auto options = std::make_shared<StateOptions>();

  CLI::App* state = context.AddCommand(app, "state", context.Help(HelpMsg::kState), {});
  state->require_subcommand(1);
  CLI::App* save = context.AddCommand(*state, "save", context.Help(HelpMsg::kSave),
                                      [&context, options] { SaveState(context, options->file); });
  save->add_option("file", options->file, context.Help(HelpMsg::kSaveFile))->type_name("FILE");
  CLI::App* apply = context.AddCommand(
      *state, "apply", context.Help(HelpMsg::kApply),
      [&context, options] { ApplyState(context, options->file, options->check); });
  apply->add_option("file", options->file, context.Help(HelpMsg::kApplyFile))
      ->required()
      ->type_name("FILE");
  AddCheckOption(apply, options->check, context.language);

  CLI::App* watch = context.AddCommand(app, "watch", context.Help(HelpMsg::kWatch),
                                       [&context, options] { Watch(context, *options); });
  watch->add_option("--interval", options->interval, context.Help(HelpMsg::kInterval))
      ->check(NumberCheck(context.language, 0.05, 86400.0))
      ->type_name("S");
  // An explicit 0 is refused, so an endless watch is had by leaving the option out.
  watch->add_option("--count", options->count, context.Help(HelpMsg::kWatchCount))
      ->check(WholeNumberCheck(context.language, 1, 1000000000))
      ->type_name("N");
}

}  // namespace cli
