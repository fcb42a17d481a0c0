// A trace (kt_common/trace_record.h) read back: its sessions, the commands sent in each,
// what came back and what was not as the protocol has it. Traces of both sides read the
// same way: '>' is what the generator received, '<' what it sent.
#ifndef CLI_TRACE_READING_H
#define CLI_TRACE_READING_H

#include <chrono>
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// Something about a command that the protocol does not have.
struct TraceFinding {
  enum class Kind {
    kNoise,            // bytes before a reply line that a reader has to skip
    kNoAck,            // no acknowledgement came
    kWrongAck,         // another byte came in its place
    kExtraBytes,       // more than the acknowledgement came
    kIncomplete,       // fewer reply lines than the command asks for
    kUnexpectedReply,  // a reply to a command that gets none
    kTimeout,          // a read ran out of time
    kDiscarded,        // input that had arrived before the command was dropped
    kLost,             // the connection went
    kFailure,          // a read, write or close failed
  };
  Kind kind;
  std::string detail;  // bytes (kNoise, kWrongAck, kExtraBytes, kUnexpectedReply, kDiscarded),
                       // the waiting time in ms (kTimeout), the complete lines (kIncomplete)
                       // or the note's reason
};

struct TraceCommand {
  std::size_t session = 0;           // 1 for the first session of the file
  std::chrono::microseconds time{};  // when its first byte went
  std::string call;                  // the library call under way; empty if none
  std::size_t call_number = 0;       // counts the calls of the file from 1; 0 for none
  std::optional<int> result;         // that call's result, once known
  std::string sent;                  // empty for a call that sent nothing
  std::string reply;                 // what came back before the next command
  std::optional<std::chrono::microseconds> answer;  // first byte sent to last byte back
  std::vector<TraceFinding> findings;

  // How long `sent` and `reply` take on a 9600-baud line.
  [[nodiscard]] std::chrono::microseconds LineTime() const;
  [[nodiscard]] bool Failed() const { return result.value_or(0) < 0; }
};

struct TraceSession {
  std::string header;  // the writer's header note ("trace library 1.0.0 pid ...")
  std::string device;  // the open note's text, or what the simulator serves
  bool simulator = false;
};

struct TraceReading {
  std::vector<TraceSession> sessions;
  std::vector<TraceCommand> commands;
  std::size_t unread_lines = 0;  // lines that were no records
};

// Reads a whole trace. Lines that are no records are counted and skipped.
TraceReading ReadTrace(std::istream& in);

}  // namespace cli

#endif  // CLI_TRACE_READING_H
