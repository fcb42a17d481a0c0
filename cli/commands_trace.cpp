// trace show: a trace of the line read back for a person, or as JSON.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "commands.h"
#include "context.h"
#include "kt_common/trace_record.h"
#include "seq/seq_messages.h"
#include "trace_reading.h"

namespace cli {
namespace {

using std::chrono::microseconds;
using Kind = TraceFinding::Kind;

// Bytes of a command or reply shown in full; longer ones are cut.
constexpr std::size_t kShownBytes = 120;

std::string Escaped(std::string_view bytes) {
  std::string text;
  kt::common::AppendEscaped(text, bytes);
  return text;
}

// snprintf cuts the text at the buffer's end, so a very large value is shortened and cannot
// overrun it.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Six decimals keep every microsecond: 1234567 becomes "1.234567".
std::string Seconds(microseconds time) {
  return Fixed(static_cast<double>(time.count()) / 1e6, 6);
}

// One decimal is kept: 12345 microseconds are 12.345 ms and show as "12.3".
std::string Millis(microseconds time) {
  return Fixed(static_cast<double>(time.count()) / 1e3, 1);
}

// Cuts before escaping, so the limit counts bytes of the line and an escape sequence is never
// split. Of 150 bytes, 120 are shown and the added text says 30 more.
std::string Shown(const Context& context, std::string_view bytes) {
  if (bytes.size() <= kShownBytes) {
    return Escaped(bytes);
  }
  return Escaped(bytes.substr(0, kShownBytes)) +
         context.Say(Msg::kTraceMoreBytes, {std::to_string(bytes.size() - kShownBytes)});
}

// What detail holds depends on the kind. For noise, wrong acknowledgements, extra, unexpected and
// discarded bytes it is shown escaped and cut; for incomplete, timeout, lost and failure it goes
// into the message as it stands. A new kind needs a case here and in KindName.
std::string Describe(const Context& context, const TraceFinding& finding) {
  const std::string count = std::to_string(finding.detail.size());
  const std::string bytes = Shown(context, finding.detail);
  switch (finding.kind) {
    case Kind::kNoise:
      return context.Say(Msg::kTraceNoise, {count, bytes});
    case Kind::kNoAck:
      return context.Say(Msg::kTraceNoAck);
    case Kind::kWrongAck:
      return context.Say(Msg::kTraceWrongAck, {bytes});
    case Kind::kExtraBytes:
      return context.Say(Msg::kTraceExtraBytes, {count, bytes});
    case Kind::kIncomplete:
      return context.Say(Msg::kTraceIncomplete, {finding.detail});
    case Kind::kUnexpectedReply:
      return context.Say(Msg::kTraceUnexpected, {bytes});
    case Kind::kTimeout:
      return context.Say(Msg::kTraceTimeout, {finding.detail});
    case Kind::kDiscarded:
      return context.Say(Msg::kTraceDiscarded, {count, bytes});
    case Kind::kLost:
      return context.Say(Msg::kTraceLost, {finding.detail});
    case Kind::kFailure:
      return context.Say(Msg::kTraceFailure, {finding.detail});
  }
  return finding.detail;
}

// These words are the "kind" values of the JSON output. They do not pass through Say, so a script
// reads the same word in either language.
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kNoise:
      return "noise";
    case Kind::kNoAck:
      return "no_acknowledgement";
    case Kind::kWrongAck:
      return "wrong_acknowledgement";
    case Kind::kExtraBytes:
      return "extra_bytes";
    case Kind::kIncomplete:
      return "incomplete";
    case Kind::kUnexpectedReply:
      return "unexpected_reply";
    case Kind::kTimeout:
      return "timeout";
    case Kind::kDiscarded:
      return "discarded";
    case Kind::kLost:
      return "connection_lost";
    case Kind::kFailure:
      return "failure";
  }
  return "other";
}

// The first line of a command: when, which call, what went.
std::string Heading(const Context& context, const TraceCommand& command) {
  // The long form needs both a call name and a result. With either missing, the heading is the
  // time, followed by the name if there is one.
  if (!command.call.empty() && command.result) {
    return context.Say(command.sent.empty() ? Msg::kTraceNothingSent : Msg::kTraceCall,
                       {Seconds(command.time), command.call, std::to_string(*command.result),
                        context.LibraryText(*command.result)});
  }
  return Seconds(command.time) + (command.call.empty() ? "" : " " + command.call);
}

// slowest points into the reading that was summarized, so that reading must outlive the summary
// and stay unchanged. It is null when no command has an answer time.
struct Summary {
  std::size_t commands = 0;
  std::size_t unexpected = 0;
  std::size_t failed_calls = 0;
  const TraceCommand* slowest = nullptr;
};

Summary Summarize(const TraceReading& reading) {
  Summary summary;
  for (const TraceCommand& command : reading.commands) {
    // An entry that sent nothing is not counted as a command, though its findings and its failure
    // still count below.
    summary.commands += command.sent.empty() ? 0 : 1;
    // Counts commands with findings, not the findings: one command with three adds 1.
    summary.unexpected += command.findings.empty() ? 0 : 1;
    if (command.answer &&
        (summary.slowest == nullptr || *command.answer > *summary.slowest->answer)) {
      // The comparison is strict, so of several equally slow commands the earliest is kept.
      summary.slowest = &command;
    }
  }
  // A call counts once, however many commands it sent.
  std::size_t counted = 0;
  // Compares with the last number counted only, which relies on the commands of one call standing
  // next to each other. Failed entries numbered 4, 4, 5 give two failed calls. Entries with number
  // 0 are left out.
  for (const TraceCommand& command : reading.commands) {
    if (command.Failed() && command.call_number != 0 && command.call_number != counted) {
      ++summary.failed_calls;
      counted = command.call_number;
    }
  }
  return summary;
}

std::string CommandName(const TraceCommand& command) {
  // Without a line end find_first_of gives npos, and substr then takes the whole command.
  std::string name = command.sent.substr(0, command.sent.find_first_of("\r\n"));
  // The limit applies to the bytes before escaping, so the text shown can be longer than 24
  // characters and the dots.
  if (name.size() > 24) {
    name = name.substr(0, 24) + "...";
  }
  return Escaped(name);
}

// Prints the commands in the order of the reading, with a heading wherever the session changes,
// and the totals last. Session numbers count from 1, so starting at 0 makes the first command
// print its session's heading.
void PrintText(const Context& context, const TraceReading& reading) {
  std::size_t session = 0;
  for (const TraceCommand& command : reading.commands) {
    if (command.session != session) {
      session = command.session;
      // Session n is element n - 1; at() throws if a command names a session the reading does not
      // have.
      const TraceSession& shown = reading.sessions.at(session - 1);
      // Drops the six characters of "trace ", so that word is not repeated inside the message.
      const std::string header =
          shown.header.starts_with("trace ") ? shown.header.substr(6) : shown.header;
      std::cout << context.Say(shown.simulator ? Msg::kTraceServing : Msg::kTraceSession,
                               {std::to_string(session), header, shown.device})
                << '\n';
    }
    // A call that went well without a byte on the line (an open, a close) says nothing.
    if (command.sent.empty() && command.reply.empty() && command.findings.empty() &&
        !command.Failed()) {
      continue;
    }
    std::cout << "  " << Heading(context, command) << '\n';
    if (!command.sent.empty()) {
      std::cout << "    > " << Shown(context, command.sent) << '\n';
    }
    if (!command.reply.empty()) {
      std::cout << "    < " << Shown(context, command.reply) << '\n';
    }
    // The line shows the answer time, the line time and the bytes of both directions together: 10
    // sent and 30 received give 40.
    if (command.answer) {
      std::cout << "      "
                << context.Say(Msg::kTraceAnswer,
                               {Millis(*command.answer), Millis(command.LineTime()),
                                std::to_string(command.sent.size() + command.reply.size())})
                << '\n';
    }
    for (const TraceFinding& finding : command.findings) {
      std::cout << "      ! " << Describe(context, finding) << '\n';
    }
  }
  // Works on the whole reading, including the entries the loop passed over.
  const Summary summary = Summarize(reading);
  std::cout << context.Say(Msg::kTraceSummary,
                           {std::to_string(summary.commands), std::to_string(summary.unexpected),
                            std::to_string(summary.failed_calls)})
            << '\n';
  if (summary.slowest != nullptr) {
    std::cout << context.Say(Msg::kTraceSlowest,
                             {Millis(*summary.slowest->answer), CommandName(*summary.slowest),
                              Seconds(summary.slowest->time)})
              << '\n';
  }
}

// Writes one object per line and the summary as the last line, so a consumer can work line by
// line. Entries that PrintText leaves out as uneventful appear here too.
void PrintJson(const Context& context, const TraceReading& reading) {
  using nlohmann::json;
  for (const TraceCommand& command : reading.commands) {
    json object;
    object["session"] = command.session;
    object["side"] = reading.sessions.at(command.session - 1).simulator ? "simulator" : "library";
    object["time"] = static_cast<double>(command.time.count()) / 1e6;
    // Missing values are written as null and the key stays, so each command's object has the same
    // keys.
    object["call"] = command.call.empty() ? json(nullptr) : json(command.call);
    object["result"] = command.result ? json(*command.result) : json(nullptr);
    // Escaped but not cut, unlike in the text output, so the JSON carries the whole command and
    // reply.
    object["sent"] = Escaped(command.sent);
    object["reply"] = Escaped(command.reply);
    object["answer_ms"] =
        command.answer ? json(static_cast<double>(command.answer->count()) / 1e3) : json(nullptr);
    object["line_ms"] = static_cast<double>(command.LineTime().count()) / 1e3;
    json findings = json::array();
    for (const TraceFinding& finding : command.findings) {
      findings.push_back({{"kind", KindName(finding.kind)},
                          {"detail", Escaped(finding.detail)},
                          {"text", Describe(context, finding)}});
    }
    object["unexpected"] = std::move(findings);
    std::cout << object.dump() << '\n';
  }
  const Summary summary = Summarize(reading);
  json totals = {{"sessions", reading.sessions.size()},
                 {"commands", summary.commands},
                 {"with_unexpected", summary.unexpected},
                 {"failed_calls", summary.failed_calls},
                 {"skipped_lines", reading.unread_lines}};
  // Without a single answer time both keys are absent, not null.
  if (summary.slowest != nullptr) {
    totals["slowest_answer_ms"] = static_cast<double>(summary.slowest->answer->count()) / 1e3;
    totals["slowest_time"] = static_cast<double>(summary.slowest->time.count()) / 1e6;
  }
  std::cout << json{{"summary", totals}}.dump() << '\n';
}

// Reads the whole trace before printing anything, so a read error gives an error message and no
// partial listing.
void Show(Context& context, const std::string& path) {
  TraceReading reading;
  if (path == "-") {
    reading = ReadTrace(std::cin);
  } else {
    // Binary mode, so the bytes of the trace reach ReadTrace unconverted.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      context.Fail(kExitFile, context.Say(Msg::kFileUnreadable,
                                          {path, SystemReason(context.language, errno)}));
      return;
    }
    reading = ReadTrace(file);
    // Reaching the end of the file does not set bad(); a real read error does. By now errno may
    // come from something else, so the general I/O error is named.
    if (file.bad()) {
      context.Fail(kExitFile,
                   context.Say(Msg::kFileUnreadable, {path, SystemReason(context.language, EIO)}));
      return;
    }
  }
  // A trace with a session but no commands passes and prints a summary of zeros.
  if (reading.commands.empty() && reading.sessions.empty()) {
    context.Fail(kExitFile, context.Say(Msg::kTraceNoRecords, {path}));
    return;
  }
  if (context.json) {
    PrintJson(context, reading);
  } else {
    PrintText(context, reading);
  }
  // Uses Error and not Fail: skipped lines are mentioned on standard error, but the exit code
  // stays as it is.
  if (reading.unread_lines > 0) {
    Context::Error(context.Say(Msg::kTraceUnreadLines, {std::to_string(reading.unread_lines)}));
  }
}

}  // namespace

void RegisterTraceCommands(CLI::App& app, Context& context) {
  // The parser writes into this string and the action reads it later; the pointer copied into the
  // action keeps it alive after this function returns.
  auto path = std::make_shared<std::string>();
  CLI::App* trace = app.add_subcommand("trace", context.Help(HelpMsg::kTraceGroup));
  trace->require_subcommand(1);
  CLI::App* show = context.AddCommand(*trace, "show", context.Help(HelpMsg::kTraceShow),
                                      [&context, path] { Show(context, *path); });
  show->add_option("file", *path, context.Help(HelpMsg::kTraceFile))->required()->type_name("FILE");
}

}  // namespace cli
