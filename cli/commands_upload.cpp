// upload, demo: store a group sequence in a slot, with a progress bar on a terminal.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "commands.h"
#include "context.h"
#include "interruption.h"
#include "kt_text/windows1252.h"
#include "option_checks.h"
#include "progress_bar.h"
#include "rds/demo_programs.h"
#include "rds/group_sequence.h"
#include "rds/input_bounds.h"
#include "rds/program_name.h"
#include "rds/sequence_file.h"
#include "rds_kt47200m.h"
#include "seq/seq_messages.h"
#include "whole_file.h"

namespace cli {

namespace {

// upload and demo fill the same instance. file and the two name fields belong to upload, demo to
// the demo command, and the rest to both.
struct UploadOptions {
  std::string file;
  int demo = 1;
  int slot = 0;
  int times = 0;
  int next = 0;
  std::string name;  // UTF-8 as given; empty = from the file name
  bool name_given = false;
  bool select = false;
};

// Failures a user would handle alike share one text; one without a text of its own is shown by its
// number.
std::string OpenFailureText(const Context& context, rds::OpenFailure failure) {
  switch (failure) {
    case rds::OpenFailure::kNotFound:
    case rds::OpenFailure::kBadPath:
      return context.Say(Msg::kFileNotFound);
    case rds::OpenFailure::kAccessDenied:
      return context.Say(Msg::kFileAccessDenied);
    case rds::OpenFailure::kSharingViolation:
    case rds::OpenFailure::kLockViolation:
      return context.Say(Msg::kFileLocked);
    case rds::OpenFailure::kInvalidFile:
      return context.Say(Msg::kFileNotRegular);
    default:
      return context.Say(Msg::kFileOtherFailure, {std::to_string(rds::OpenFailureNumber(failure))});
  }
}

// Standard input read whole and checked as a sequence file is; nothing, with the failure
// reported (exit code 3), when it cannot be read.
std::optional<rds::SequenceFile> ReadStandardInput(Context& context) {
  // Builds the same SequenceFile that ReadSequenceFile returns for a path, so ReadFile can judge
  // both sources in one switch.
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(std::string(kStandardStream), bytes, error, context.language,
                     rds::kMaxSequenceInputBytes)) {
    context.Fail(kExitFile, error);
    return std::nullopt;
  }
  rds::SequenceFile file;
  // The verdict on the length becomes the file's status. The bytes are copied only for kOk; with
  // the other two, data stays empty.
  file.length = rds::CheckSequenceLength(bytes.size());
  switch (file.length.verdict) {
    case rds::LengthVerdict::kOk:
      file.status = rds::SequenceFileStatus::kOk;
      file.data.assign(bytes.begin(), bytes.end());
      break;
    case rds::LengthVerdict::kNotWholeGroups:
      file.status = rds::SequenceFileStatus::kNotWholeGroups;
      break;
    case rds::LengthVerdict::kTooLarge:
      file.status = rds::SequenceFileStatus::kTooLarge;
      break;
  }
  return file;
}

// The file's bytes ("-": standard input's), or nothing with the failure reported (exit code 3).
bool ReadFile(Context& context, const std::string& path, std::vector<unsigned char>& data) {
  // An empty optional means the failure was reported already, so the caller stops without a second
  // message. Otherwise the status decides, and data is changed only for kOk.
  std::optional<rds::SequenceFile> read =
      path == kStandardStream ? ReadStandardInput(context) : rds::ReadSequenceFile(path);
  if (!read) {
    return false;
  }
  rds::SequenceFile& file = *read;
  switch (file.status) {
    case rds::SequenceFileStatus::kOk:
      data = std::move(file.data);
      return true;
    case rds::SequenceFileStatus::kOpenFailed:
      // failure is read for this status alone, as system_error is for kReadFailed.
      context.Fail(kExitFile, context.Say(Msg::kFileUnreadable,
                                          {path, OpenFailureText(context, file.failure)}));
      return false;
    case rds::SequenceFileStatus::kNotWholeGroups:
      context.Fail(kExitFile, context.Say(Msg::kFileNotWholeGroups, {path}));
      return false;
    case rds::SequenceFileStatus::kTooLarge:
      context.Fail(kExitFile, context.Say(Msg::kFileTooLarge, {path}));
      return false;
    case rds::SequenceFileStatus::kNoMemory:
      context.Fail(kExitFile,
                   context.Say(Msg::kFileUnreadable, {path, context.Say(Msg::kFileNoMemory)}));
      return false;
    case rds::SequenceFileStatus::kShortRead:
      context.Fail(kExitFile, context.Say(Msg::kFileShortRead, {path}));
      return false;
    case rds::SequenceFileStatus::kReadFailed:
      context.Fail(kExitFile,
                   context.Say(Msg::kFileUnreadable,
                               {path, SystemReason(context.language, file.system_error)}));
      return false;
  }
  return false;
}

// Stores `groups` groups in the slot, with progress on a terminal, and selects the slot
// when asked. `name` is in Windows-1252, at most 8 bytes. With --json, `report` (which names
// the command) is completed with what was stored and reported.
void Store(Context& context, const unsigned char* data, int groups, const UploadOptions& options,
           const std::string& name, nlohmann::ordered_json report) {
  // A warning only: the upload goes on, and the slot given with --next has no effect on an endless
  // program.
  if (options.times == 0 && options.next != 0) {
    Context::Error(context.Say(Msg::kEndlessNext, {std::to_string(options.next)}));
  }
  if (!context.Connect()) {
    return;
  }
  // Widened before the multiplication, so the product is computed in std::size_t and not in int.
  const auto bytes = static_cast<std::size_t>(groups) * rds::kGroupBytes;
  const double estimate = EstimatedUploadSeconds(bytes);
  const bool progress = ProgressWanted(context.quiet);
  ProgressBar bar(progress, estimate, context.language);
  int result = KT_OK;
  {
    // Cut short, the upload would leave the generator waiting for the rest.
    const UploadShield shield(estimate, progress);
    // The result is kept and checked only after this block, so the shield covers just the transfer
    // and is gone before anything is reported.
    result = context.Generator().StoreProg(data, groups, options.slot, options.times, options.next,
                                           name.c_str());
  }
  // The bar is ended before Check, which may print an error to the same terminal.
  bar.Finish(result == KT_OK);
  if (!context.Check(result)) {
    return;
  }
  // A signal that came during the transfer is acted on here. The program is stored by then, but it
  // is not selected and no success is reported; the exit code tells of the signal.
  if (const int signal = PendingSignal(); signal != 0) {
    context.Fail(ExitForSignal(signal), context.Say(Msg::kInterruptedAfterUpload));
    return;
  }
  // Without --select the right side is not evaluated and nothing more is sent.
  if (options.select && !context.Check(context.Generator().SelectProg(options.slot))) {
    return;
  }
  // Converted back from the bytes that were sent, so the user sees the name as stored, even when
  // it was derived from the file name.
  const std::string shown_name = kt_text::Utf8FromWindows1252(name);
  // --quiet silences this sentence but not the JSON, which Report writes whenever --json is given.
  if (!context.quiet && !context.json) {
    std::cout << context.Say(Msg::kUploaded,
                             {shown_name, std::to_string(options.slot), std::to_string(bytes)})
              << '\n';
  }
  report["slot"] = options.slot;
  report["name"] = shown_name;
  report["groups"] = groups;
  report["bytes"] = bytes;
  report["times"] = options.times;
  // An endless program has no follow-on slot; the library stores 0.
  report["next"] = options.times == 0 ? 0 : options.next;
  report["selected"] = options.select;
  context.Report(report);
}

// The parser keeps references to the fields of options, so the object must live until parsing is
// done. Left out, --times and --next stay 0: an endless program with no follow-on slot.
void AddSlotOptions(CLI::App* command, UploadOptions& options, Language language) {
  command->add_option("--slot", options.slot, HelpText(language, HelpMsg::kSlot))
      ->required()
      ->check(SlotCheck(language, false))
      ->type_name("N");
  command->add_option("--times", options.times, HelpText(language, HelpMsg::kTimes))
      ->check(WholeNumberCheck(language, 0, 99))
      ->type_name("N");
  command->add_option("--next", options.next, HelpText(language, HelpMsg::kNext))
      ->check(WholeNumberCheck(language, 0, 63))
      ->type_name("N");
  command->add_flag("--select", options.select, HelpText(language, HelpMsg::kSelectFlag));
}

}  // namespace

void RegisterUploadCommands(CLI::App& app, Context& context) {
  auto options = std::make_shared<UploadOptions>();

  CLI::App* upload =
      context.AddCommand(app, "upload", context.Help(HelpMsg::kUpload), [&context, options] {
        std::string name;
        // A flag and not a test for an empty name, so an explicit --name "" is told apart from a
        // missing option.
        if (options->name_given) {
          name = kt_text::Windows1252FromUtf8(options->name);
          // Measured after the conversion because the limit counts stored bytes: "ä" takes two
          // bytes in UTF-8 but one in Windows-1252.
          if (name.size() > rds::kMaxProgramName) {
            context.Fail(
                kExitUsage,
                context.Say(Msg::kUsageError, {context.Say(Msg::kNameTooLong, {options->name})}));
            return;
          }
        } else {
          name = rds::ProgramNameFromPath(kt_text::Windows1252FromUtf8(options->file));
        }
        std::vector<unsigned char> data;
        // The file is read before Store opens the port, so a bad file costs no connection.
        if (!ReadFile(context, options->file, data)) {
          return;
        }
        // The status kOk stands for whole groups, so the division leaves no remainder. data owns
        // the bytes and stays alive until Store returns.
        Store(context, data.data(), static_cast<int>(data.size() / rds::kGroupBytes), *options,
              name, {{"command", "upload"}, {"file", options->file}});
      });
  upload->add_option("file", options->file, context.Help(HelpMsg::kUploadFile))
      ->required()
      ->type_name("FILE");
  AddSlotOptions(upload, *options, context.language);
  // A function and not a plain binding, because giving the option must also set name_given.
  upload
      ->add_option_function<std::string>(
          "--name",
          [options](const std::string& value) {
            options->name = value;
            options->name_given = true;
          },
          context.Help(HelpMsg::kName))
      ->check(StorableNameCheck(context.language))
      ->type_name("NAME");

  CLI::App* demo =
      context.AddCommand(app, "demo", context.Help(HelpMsg::kDemo), [&context, options] {
        // A demo takes its bytes, group count and name from the built-in program and reads no
        // file; from here on it shares the path of upload.
        const rds::DemoProgram& program = rds::DemoProgramFor(options->demo);
        Store(context, program.data, program.groups, *options, program.name,
              {{"command", "demo"}, {"demo", options->demo}});
      });
  // The check admits "1" and "2" only, so DemoProgramFor is asked for no other number.
  demo->add_option("number", options->demo, context.Help(HelpMsg::kDemoNumber))
      ->required()
      ->check(OneOfCheck(context.language, {"1", "2"}));
  AddSlotOptions(demo, *options, context.language);
}

}  // namespace cli
