/*
 * Carries a run of the tool from its command line to its exit code. ChooseLanguage comes before
 * the commands register and Prepare after parsing; the chosen action then calls Connect before it
 * uses the generator. Check turns a negative library result into a message and an exit code
 * through Fail. With --json the texts gather in failure_lines_ until Finish writes them as one
 * object; otherwise they go to standard error at once.
 */
#include "context.h"

#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "error_json.h"
#include "interruption.h"
#include "kt_common/trace_record.h"
#include "kt_text/windows1252.h"
#include "port_diagnosis.h"
#include "rds_kt47200m.h"
#include "seq/seq_messages.h"

namespace cli {

CLI::App* Context::AddCommand(CLI::App& parent, const std::string& name, const std::string& help,
                              std::function<void()> action) {
  CLI::App* command = parent.add_subcommand(name, help);
  // A group such as "state" passes an empty action and gets no entry, so ChosenAction returns null
  // for it.
  if (action) {
    actions_[command] = std::move(action);
  }
  return command;
}

const std::function<void()>* Context::ChosenAction(const CLI::App& app) const {
  const CLI::App* chosen = &app;
  // Follows the parsed subcommands downwards: "state save" leads from the app to state and then to
  // save, which has none below it.
  for (;;) {
    const auto subcommands = chosen->get_subcommands();
    if (subcommands.empty()) {
      break;
    }
    chosen = subcommands.front();
  }
  const auto found = actions_.find(chosen);
  return found == actions_.end() ? nullptr : &found->second;
}

void Context::ChooseLanguage(int argc, const char* const* argv) {
  constexpr std::string_view kOption = "--lang";
  std::optional<Language> chosen;
  // Runs to the end, so the last --lang counts. For "--lang=de" the first seven characters match
  // and "de" is left to parse. A last value that does not parse leaves the choice to the
  // environment.
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == kOption && i + 1 < argc) {
      chosen = ParseLanguage(argv[i + 1]);
    } else if (word.substr(0, kOption.size() + 1) == "--lang=") {
      chosen = ParseLanguage(word.substr(kOption.size() + 1));
    }
  }
  language = chosen ? *chosen : LanguageFromEnvironment();
  language_chosen_ = true;
}

void Context::Prepare() {
  // A parse error may come before the parser has seen --lang: what ChooseLanguage found holds.
  if (const auto chosen = ParseLanguage(lang_option)) {
    language = *chosen;
  } else if (!language_chosen_) {
    language = LanguageFromEnvironment();
  }
  // Every later library text comes in the message language.
  static_cast<void>(
      KT_ErrorMsg(KT_OK, language == Language::kGerman ? KT_LANG_GERMAN : KT_LANG_ENGLISH));
  // A device given with -d makes the port 1, even if -p named another.
  if (!device.empty()) {
    port = 1;
  }
  SetInterruptionTexts({Say(Msg::kInterrupted),
                        std::string(Text(language, Msg::kInterruptFinishing)),
                        Say(Msg::kInterruptAbandoned), json});
}

std::string Context::Device() const {
  return device.empty() ? PortDevice(port) : device;
}

std::string Context::Help(HelpMsg id) const {
  return HelpText(language, id);
}

std::string Context::Say(Msg id, std::initializer_list<std::string_view> arguments) const {
  return Fill(Text(language, id), arguments);
}

void Context::Error(std::string_view text) {
  std::cerr << "kt47200m: " << text << '\n';
}

void Context::Fail(int exit_code, std::string_view text) {
  Explain(text);
  // The first failure decides the exit code; later ones add only their text.
  if (exit_code_ == kExitOk) {
    exit_code_ = exit_code;
  }
}

void Context::Explain(std::string_view text) {
  if (json) {
    failure_lines_.emplace_back(text);
  } else {
    Error(text);
  }
}

void Context::Report(const nlohmann::ordered_json& result) const {
  if (json) {
    // File and program names need not be UTF-8; what is not shows as U+FFFD.
    std::cout << result.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
  }
}

int Context::Finish(int exit_code) const {
  if (!json || exit_code == kExitOk) {
    return exit_code;
  }
  std::string message;
  for (const auto& line : failure_lines_) {
    // The texts are joined by line breaks, so a library error and the device line that explains it
    // become one message.
    message.append(message.empty() ? "" : "\n").append(line);
  }
  std::cerr << ErrorJson(exit_code, message) << std::endl;
  return exit_code;
}

std::string Context::LibraryText(int code) const {
  return kt_text::Utf8FromWindows1252(KT_ErrorMsg(code, 0));
}

bool Context::Connect() {
  // After an earlier failure the port is not opened at all.
  if (exit_code_ != kExitOk) {
    return false;
  }
  // Checked before the port is opened, and only for --trace; a path from the environment is not
  // tested here.
  if (!trace.empty() && !TraceWritable(trace)) {
    return false;
  }
  const int result = generator_.Open(
      port, Device(), trace.empty() ? kt::common::TracePathFromEnvironment() : trace);
  // After a failed open errno says why; taken before anything else can change it.
  const int cause = errno;
  if (result == KT_OK) {
    return true;
  }
  Fail(ExitForLibraryResult(result), LibraryText(result));
  // The device is diagnosed only for a port error; other failures have the library's text alone.
  if (result == KT_ERR_PORT) {
    const std::string where = Device();
    Explain(Say(Msg::kPortDevice,
                {std::to_string(port), where, DiagnoseDevice(where, cause, language)}));
  }
  return false;
}

// Opens without truncating, so an existing trace keeps its content, and a missing file is created.
// O_NONBLOCK makes a FIFO without a reader fail at once instead of hanging the tool.
bool Context::TraceWritable(const std::string& path) {
  if (kt::common::TracesToStandardError(path)) {
    return true;
  }
  // Asked for by name, a trace that cannot be written is an error, not a silent loss.
  const int file =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (file < 0) {
    Fail(kExitFile, Say(Msg::kTraceUnwritable, {path, SystemReason(language, errno)}));
    return false;
  }
  static_cast<void>(::close(file));  // only opened to see that it can be
  return true;
}

bool Context::ListBeforeSelecting(int slot) {
  // The table itself is not used; the call is made so that the library reads its directory.
  sKT_ProgSlot* table = nullptr;
  return slot <= 0 || Check(generator_.GetProgList(&table));
}

bool Context::Check(int result) {
  if (result >= 0) {
    return true;
  }
  Fail(ExitForLibraryResult(result), LibraryText(result));
  return false;
}

}  // namespace cli
