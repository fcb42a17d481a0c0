/*
 * Turns the text of a trace into sessions and commands and judges replies by what the protocol
 * expects. ReadTrace hands the parsed records in file order to a Reader, which gathers sent and
 * received bytes in one open command. EndCommand closes it: it works out the due reply from the
 * sent bytes, has CheckAck or CheckLines compare, and appends the command to the reading. Findings
 * and bytes that arrive with no command open wait for the next one, unless a new trace header
 * drops them. Finish has to come last, since it closes the open command and moves the reading out.
 */
#include "trace_reading.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <utility>

#include "kt_common/trace_record.h"

namespace cli {
namespace {

using std::chrono::microseconds;
using Kind = TraceFinding::Kind;

// One character on a 9600-baud line: a start bit, 8 data bits and a stop bit.
constexpr double kCharacterMicros = 1e6 * 10 / 9600;

constexpr char kAck = 0x11;

// The form of reply a command calls for. With kNothing, bytes that come back are a finding; with
// kUnknown the reply is not judged, because the command was not recognised.
enum class Expect { kNothing, kAck, kTwoLines, kListing, kUnknown };

bool IsNumber(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
      break;
    }
    text.remove_prefix(start);
    const std::size_t end = std::min(text.find(' '), text.size());
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return words;
}

// "PROG SLOT LENGTH TIMES NEXT NAME ": an upload's header, complete with its last blank.
bool IsUploadHeader(std::string_view sent) {
  // The last blank shows that the name is whole: without it "PROG 5 13 1 0 NA" might still grow.
  if (sent.size() < 2 || sent.back() != ' ' ||
      sent.find_first_of("\r\n") != std::string_view::npos) {
    return false;
  }
  const auto words = Words(sent);
  return words.size() == 6 && words[0] == "PROG" && IsNumber(words[1]) && IsNumber(words[2]) &&
         IsNumber(words[3]) && IsNumber(words[4]);
}

bool IsHexData(std::string_view line) {
  return !line.empty() && std::all_of(line.begin(), line.end(), [](char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
  });
}

Expect Expected(std::string_view sent) {
  if (sent.empty()) {
    return Expect::kNothing;
  }
  if (IsUploadHeader(sent)) {
    return Expect::kAck;
  }
  // Other commands end in CR LF. Without it the command was cut off, and nothing can be said about
  // its reply.
  if (sent.size() < 2 || sent.substr(sent.size() - 2) != "\r\n") {
    return Expect::kUnknown;
  }
  const std::string_view line = sent.substr(0, sent.size() - 2);
  if (line == "RESET") {
    return Expect::kAck;
  }
  if (line == "FLAGS") {
    return Expect::kTwoLines;
  }
  if (line == "LIST") {
    return Expect::kListing;
  }
  const auto words = Words(line);
  if (words.empty()) {
    return Expect::kUnknown;
  }
  if (words[0] == "PROG" && (words.size() == 2 || (words.size() == 3 && words[2] == "0")) &&
      IsNumber(words[1])) {
    return Expect::kAck;
  }
  static constexpr std::string_view kSettings[] = {"FREQ",   "SK",   "BK",   "DK",   "PILOT",
                                                   "STEREO", "ST1L", "ST1R", "ST2L", "ST2R"};
  // A hex line is the data of an upload. It stands as a command of its own, and since the
  // acknowledgement is due after the header, none is expected here.
  if (std::find(std::begin(kSettings), std::end(kSettings), words[0]) != std::end(kSettings) ||
      IsHexData(line)) {
    return Expect::kNothing;
  }
  return Expect::kUnknown;
}

// Digits, capital letters and the few signs between them in ASCII. Control characters and small
// letters are out, which is how CR, LF and stray text ahead of a line are passed over.
bool StartsLine(char byte) {
  return byte >= '0' && byte <= 'Z';
}

// Reply lines as a reader takes them: bytes before a line that cannot start one are
// skipped (and reported), a line runs up to its LF. A listing ends with the line after its
// terminating line (first field 0): the free-memory line.
void CheckLines(TraceCommand& command, Expect expect) {
  const std::string& reply = command.reply;
  const bool listing = expect == Expect::kListing;
  std::string skipped;
  std::size_t at = 0;
  std::size_t lines = 0;
  bool ended = false;  // a listing's terminating line came
  bool complete = false;
  // After FLAGS, "SK=1\r\nFA=875\r\nX" is complete with two lines and leaves X as extra;
  // "SK=1\r\nFA=8" stops at the open second line and gives kIncomplete with the count 1.
  while (at < reply.size() && !complete) {
    if (!StartsLine(reply[at])) {
      skipped += reply[at++];
      continue;
    }
    const std::size_t end = reply.find('\n', at);
    if (end == std::string::npos) {
      break;  // a line that never ended
    }
    const auto words = Words(std::string_view(reply).substr(at, end - at));
    at = end + 1;
    ++lines;
    if (!listing) {
      complete = lines == 2;
    } else if (ended) {
      complete = true;
    } else {
      ended = !words.empty() && words[0] == "0";
    }
  }
  if (!skipped.empty()) {
    command.findings.push_back({Kind::kNoise, skipped});
  }
  if (!complete) {
    command.findings.push_back({Kind::kIncomplete, std::to_string(lines)});
  } else if (at < reply.size()) {
    command.findings.push_back({Kind::kExtraBytes, reply.substr(at)});
  }
}

void CheckAck(TraceCommand& command) {
  if (command.reply.empty()) {
    command.findings.push_back({Kind::kNoAck, {}});
    return;
  }
  if (command.reply.front() != kAck) {
    command.findings.push_back({Kind::kWrongAck, command.reply.substr(0, 1)});
  }
  if (command.reply.size() > 1) {
    command.findings.push_back({Kind::kExtraBytes, command.reply.substr(1)});
  }
}

// A command while its bytes come in.
struct Building {
  TraceCommand command;
  bool complete = false;  // all of the command is sent: what follows is another one
  // The last entry gives the answer time. The offsets let TakeDiscarded drop the arrivals of bytes
  // it takes back.
  std::vector<std::pair<std::size_t, microseconds>> pieces;  // reply offset, arrival
};

// Reads the records of one file in order.
class Reader {
 public:
  void Take(const kt::common::TraceRecord& record) {
    if (record.kind == kt::common::kNote) {
      TakeNote(record);
    } else if (record.kind == kt::common::kToGenerator) {
      TakeSent(record);
    } else {
      TakeReply(record);
    }
  }

  // Bytes without a command are turned into a finding first, so that they too go to the last
  // command. With no command in the trace the findings are dropped.
  TraceReading Finish() {
    EndCommand();
    if (!orphans_.empty()) {
      pending_.push_back({Kind::kUnexpectedReply, orphans_});
    }
    if (!pending_.empty()) {
      // Findings after the last command belong to it.
      if (!reading_.commands.empty()) {
        auto& last = reading_.commands.back().findings;
        last.insert(last.end(), pending_.begin(), pending_.end());
      }
    }
    return std::move(reading_);
  }

  void CountUnread() { ++reading_.unread_lines; }

 private:
  // Notes, sent bytes and replies need a session to belong to: sessions.back() must exist, and
  // commands number their sessions from 1 by the list's size.
  void Session() {
    if (reading_.sessions.empty()) {
      reading_.sessions.emplace_back();  // records without a header of their own
    }
  }

  void TakeNote(const kt::common::TraceRecord& record) {
    const std::string& text = record.text;
    if (text.starts_with("trace ")) {
      EndCommand();
      call_.clear();
      // What is left over belongs to the earlier run and must not be put on the first command of
      // this one. The call number is not reset and goes on across sessions.
      pending_.clear();
      orphans_.clear();
      TraceSession session;
      session.header = text;
      session.simulator = text.starts_with("trace simulator");
      reading_.sessions.push_back(std::move(session));
      return;
    }
    Session();
    // Has to be tested before "open ", which would take the error text for the device's name.
    if (text.starts_with("open failed: ")) {
      pending_.push_back({Kind::kFailure, text});
    } else if (text.starts_with("open ") || text.starts_with("serve ")) {
      reading_.sessions.back().device = text.substr(text.find(' ') + 1);
    } else if (text.starts_with("KT_")) {
      TakeCall(record);
    } else if (text.starts_with("time-out after ")) {
      std::string_view rest(text);
      rest.remove_prefix(15);
      Find({Kind::kTimeout, std::string(rest.substr(0, rest.find(' ')))});
    } else if (text.starts_with("discarded ")) {
      TakeDiscarded(text);
    } else if (text.starts_with("connection lost")) {
      Find({Kind::kLost, text});
    } else if (text.find(" failed: ") != std::string::npos) {
      Find({Kind::kFailure, text});
    } else if (text == "close" || text.starts_with("client ")) {
      EndCommand();
    }
  }

  void TakeCall(const kt::common::TraceRecord& record) {
    const std::string& text = record.text;
    const std::size_t arrow = text.find(" -> ");
    if (arrow == std::string::npos) {
      // The open command must be in the list before call_first_ is taken, or it would be counted
      // into the new call.
      EndCommand();
      call_ = text;
      ++call_number_;
      call_first_ = reading_.commands.size();
      call_time_ = record.time;
      return;
    }
    EndCommand();
    int result = 0;
    const std::string_view value = std::string_view(text).substr(arrow + 4);
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (error != std::errc() || end != value.data() + value.size()) {
      return;  // not a call's end as the library writes it
    }
    const std::string name = text.substr(0, arrow);
    // No command since call_first_ means the call sent nothing, so an entry is made to carry the
    // result. When the name does not match, the call's start was not seen: it gets a new number
    // and the time of this note.
    if (name != call_ || call_first_ == reading_.commands.size()) {
      // A call that sent nothing (or began before the trace did).
      TraceCommand command;
      command.session = reading_.sessions.size();
      command.time = name == call_ ? call_time_ : record.time;
      command.call = name;
      command.call_number = name == call_ ? call_number_ : ++call_number_;
      command.findings = std::move(pending_);
      pending_.clear();
      call_first_ = reading_.commands.size();
      reading_.commands.push_back(std::move(command));
    }
    // A call can send several commands, such as an upload's header and data; they share its
    // result.
    for (std::size_t i = call_first_; i < reading_.commands.size(); ++i) {
      reading_.commands[i].result = result;
    }
    call_.clear();
    call_first_ = reading_.commands.size();
  }

  // The discarded bytes were read just before the note: out of the reply they were taken
  // for, they belong to the next command as what came before it.
  void TakeDiscarded(const std::string& text) {
    std::size_t count = 0;
    const std::string_view number = std::string_view(text).substr(10);
    std::from_chars(number.data(), number.data() + number.size(), count);
    std::string dropped;
    const std::size_t from_orphans = std::min(count, orphans_.size());
    dropped = orphans_.substr(orphans_.size() - from_orphans);
    orphans_.resize(orphans_.size() - from_orphans);
    if (count > from_orphans && current_) {
      std::string& reply = current_->command.reply;
      const std::size_t from_reply = std::min(count - from_orphans, reply.size());
      dropped = reply.substr(reply.size() - from_reply) + dropped;
      reply.resize(reply.size() - from_reply);
      auto& pieces = current_->pieces;
      // If the reply "SK=1\r\nlate" loses 4 bytes, its size falls to 6 and a piece that began at 6
      // goes too. The answer time then is that of the last piece still in the reply.
      while (!pieces.empty() && pieces.back().first >= reply.size()) {
        pieces.pop_back();
      }
    }
    if (!orphans_.empty()) {
      pending_.push_back({Kind::kUnexpectedReply, orphans_});
      orphans_.clear();
    }
    pending_.push_back({Kind::kDiscarded, dropped});
  }

  void Find(TraceFinding finding) {
    if (current_) {
      current_->command.findings.push_back(std::move(finding));
    } else {
      pending_.push_back(std::move(finding));
    }
  }

  void TakeSent(const kt::common::TraceRecord& record) {
    Session();
    // Goes byte by byte because a record may hold part of a command, or the end of one and the
    // start of the next. Bytes sent after a reply begin a new command even if the old one was not
    // complete.
    for (const char byte : record.text) {
      if (!current_ || current_->complete || !current_->command.reply.empty()) {
        StartCommand(record.time);
      }
      std::string& sent = current_->command.sent;
      sent += byte;
      // The blank after the name ends an upload header, so "PROG 5 13 1 0 NAME " is complete
      // without CR LF and the data after it opens the next command.
      current_->complete = sent.ends_with("\r\n") || (byte == ' ' && IsUploadHeader(sent));
    }
  }

  void TakeReply(const kt::common::TraceRecord& record) {
    Session();
    if (!current_) {
      orphans_ += record.text;
      return;
    }
    current_->command.reply += record.text;
    current_->pieces.emplace_back(current_->command.reply.size() - record.text.size(), record.time);
  }

  void StartCommand(microseconds time) {
    EndCommand();
    current_.emplace();
    TraceCommand& command = current_->command;
    command.session = reading_.sessions.size();
    command.time = time;
    command.call = call_;
    command.call_number = call_.empty() ? 0 : call_number_;
    if (!orphans_.empty()) {
      pending_.push_back({Kind::kUnexpectedReply, orphans_});
      orphans_.clear();
    }
    command.findings = std::move(pending_);
    pending_.clear();
  }

  void EndCommand() {
    if (!current_) {
      return;
    }
    TraceCommand command = std::move(current_->command);
    // Time from the command's first record to the last piece of the reply; with no reply the
    // answer stays unset.
    if (!current_->pieces.empty()) {
      command.answer = current_->pieces.back().second - command.time;
    }
    current_.reset();
    // What the protocol has the generator send, checked against what it sent; the
    // findings of reads (time-outs) came first.
    std::vector<TraceFinding> observed = std::move(command.findings);
    command.findings.clear();
    const Expect expect = Expected(command.sent);
    if (expect == Expect::kAck) {
      CheckAck(command);
    } else if (expect == Expect::kTwoLines || expect == Expect::kListing) {
      CheckLines(command, expect);
    } else if (expect == Expect::kNothing && !command.reply.empty()) {
      command.findings.push_back({Kind::kUnexpectedReply, command.reply});
    }
    observed.insert(observed.end(), command.findings.begin(), command.findings.end());
    command.findings = std::move(observed);
    reading_.commands.push_back(std::move(command));
  }

  TraceReading reading_;
  std::optional<Building> current_;
  std::string call_;
  std::size_t call_first_ = 0;
  std::size_t call_number_ = 0;
  microseconds call_time_{};
  std::vector<TraceFinding> pending_;  // for the next command
  std::string orphans_;                // bytes back while no command was under way
};

}  // namespace

std::chrono::microseconds TraceCommand::LineTime() const {
  // Counts both directions and drops the fraction: RESET with its CR LF and one byte back are 8
  // characters, 8333 microseconds.
  return microseconds(
      static_cast<long long>(static_cast<double>(sent.size() + reply.size()) * kCharacterMicros));
}

TraceReading ReadTrace(std::istream& in) {
  Reader reader;
  std::string line;
  while (std::getline(in, line)) {
    // A line that is no record is counted and passed over, and the open command stays open. Empty
    // lines are not counted.
    if (const auto record = kt::common::ParseRecord(line)) {
      reader.Take(*record);
    } else if (!line.empty()) {
      reader.CountUnread();
    }
  }
  return reader.Finish();
}

}  // namespace cli
