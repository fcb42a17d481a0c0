// state save, state apply, watch: the whole status at once.
#include <signal.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>

#include "commands.h"
#include "context.h"
#include "option_checks.h"
#include "rds_kt47200m.h"
#include "state_json.h"
#include "switch_names.h"
#include "whole_file.h"

namespace cli {

namespace {

struct StateOptions {
  std::string file;
  double interval = 1.0;
  int count = 0;  // 0 = until interrupted
};

void SaveState(Context& context, const std::string& file) {
  sKT_state state{};
  if (!context.Connect() || !context.Check(context.Generator().GetState(&state))) {
    return;
  }
  std::string error;
  const std::string path = file.empty() ? "-" : file;
  if (!ReplaceFile(path, StateToJson(state).dump(2) + "\n", error, context.language)) {
    context.Fail(kExitFile, error);
  }
}

void ApplyState(Context& context, const std::string& path) {
  std::string text;
  std::string error;
  if (!ReadWholeFile(path, text, error, context.language)) {
    context.Fail(kExitFile, error);
    return;
  }
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    context.Fail(kExitFile, context.Say(Msg::kJsonInvalid, {path, "not JSON"}));
    return;
  }
  const StateFromJsonResult parsed = StateFromJson(json, context.language);
  if (!parsed.ok) {
    context.Fail(kExitFile, context.Say(Msg::kJsonInvalid, {path, parsed.error}));
    return;
  }
  if (!context.Connect()) {
    return;
  }
  if (!context.ListBeforeSelecting(parsed.state.prog)) {
    return;
  }
  if (!context.Check(context.Generator().SetState(parsed.state))) {
    return;
  }
  // The record applies only a positive program; a saved 0 means programs were off.
  if (parsed.state.prog == 0) {
    context.Check(context.Generator().SelectProg(0));
  }
}

// "HH:MM:SS prog=5 freq_a=98.5 ... st2r=off" in the values of the readable status.
std::string WatchLine(const sKT_state& state, Language language) {
  const nlohmann::ordered_json json = StateToJson(state);
  char clock[16] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) != nullptr) {
    static_cast<void>(std::strftime(clock, sizeof clock, "%H:%M:%S", &local));
  }
  std::string line = clock;
  for (const auto& [key, value] : json.items()) {
    std::string shown;
    if (value.is_null()) {
      shown = Text(language, Msg::kUnknown);
    } else if (value.is_boolean()) {
      shown = Text(language, value.get<bool>() ? Msg::kOn : Msg::kOff);
    } else if (value.is_string()) {
      shown = value.get<std::string>();
    } else {
      shown = value.dump();
    }
    line.append(" ").append(key).append("=").append(shown);
  }
  return line;
}

// Waits `seconds` or until SIGINT or SIGTERM arrives; true when one did.
bool InterruptedWithin(const sigset_t& signals, double seconds) {
  timespec wait{};
  wait.tv_sec = static_cast<time_t>(seconds);
  wait.tv_nsec = static_cast<long>((seconds - std::floor(seconds)) * 1e9);
  for (;;) {
    const int caught = sigtimedwait(&signals, nullptr, &wait);
    if (caught > 0) {
      return true;
    }
    if (errno != EINTR) {
      return false;  // EAGAIN: the time passed
    }
  }
}

void Watch(Context& context, const StateOptions& options) {
  // Ctrl+C and SIGTERM end the watch between two queries, never in the middle of one.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0 || !context.Connect()) {
    return;
  }
  for (int shown = 0; options.count == 0 || shown < options.count; ++shown) {
    if (shown > 0 && InterruptedWithin(signals, options.interval)) {
      return;
    }
    sKT_state state{};
    if (!context.Check(context.Generator().GetState(&state))) {
      return;
    }
    std::cout << (context.json ? StateToJson(state).dump() : WatchLine(state, context.language))
              << std::endl;
    if (!std::cout) {
      return;
    }
  }
}

}  // namespace

void RegisterStateCommands(CLI::App& app, Context& context) {
  auto options = std::make_shared<StateOptions>();

  CLI::App* state = context.AddCommand(app, "state", context.Help(HelpMsg::kState), {});
  state->require_subcommand(1);
  CLI::App* save = context.AddCommand(*state, "save", context.Help(HelpMsg::kSave),
                                      [&context, options] { SaveState(context, options->file); });
  save->add_option("file", options->file, context.Help(HelpMsg::kSaveFile))->type_name("FILE");
  CLI::App* apply = context.AddCommand(*state, "apply", context.Help(HelpMsg::kApply),
                                       [&context, options] { ApplyState(context, options->file); });
  apply->add_option("file", options->file, context.Help(HelpMsg::kApplyFile))
      ->required()
      ->type_name("FILE");

  CLI::App* watch = context.AddCommand(app, "watch", context.Help(HelpMsg::kWatch),
                                       [&context, options] { Watch(context, *options); });
  watch->add_option("--interval", options->interval, context.Help(HelpMsg::kInterval))
      ->check(NumberCheck(context.language, 0.05, 86400.0))
      ->type_name("S");
  watch->add_option("--count", options->count, context.Help(HelpMsg::kWatchCount))
      ->check(WholeNumberCheck(context.language, 1, 1000000000))
      ->type_name("N");
}

}  // namespace cli
