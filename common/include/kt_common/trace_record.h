// One line of a trace of the bytes on the generator's line, written by the library and by
// the simulator and read back by the tool:
//
//   <seconds since the open, 6 decimals> <kind> <text>
//
// kind '>' bytes to the generator, '<' bytes from it, '#' a note. Bytes are written as
// text: printable ASCII as it is, "\r", "\n", "\\", and "\xHH" for every other byte.
#ifndef KT_COMMON_TRACE_RECORD_H
#define KT_COMMON_TRACE_RECORD_H

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kt::common {

// The environment variable that switches the library's trace on: the file it appends to,
// or "-" for standard error.
inline constexpr const char* kTraceVariable = "KT47200M_TRACE";

// The trace file the environment asks for; empty when the variable is unset or empty.
std::string TracePathFromEnvironment();

// "-": the trace goes to standard error, not to a file of that name.
inline bool TracesToStandardError(std::string_view path) {
  return path == "-";
}

// The first note of a trace, at time 0: "trace <writer> <version> pid <pid> <UTC time>",
// the writer being "library" or "simulator".
std::string TraceHeader(std::string_view writer, std::string_view version, long processId);

inline constexpr char kToGenerator = '>';
inline constexpr char kFromGenerator = '<';
inline constexpr char kNote = '#';

// Appends `bytes` escaped as trace text.
void AppendEscaped(std::string& out, std::string_view bytes);

// Appends one record and its line end. `text` is bytes for '>' and '<' (escaped here),
// a note for '#' (escaped as well, so that a note never breaks its line).
void AppendRecord(std::string& out, std::chrono::nanoseconds sinceOpen, char kind,
                  std::string_view text);

struct TraceRecord {
  std::chrono::microseconds time{};
  char kind = kNote;
  std::string text;  // the bytes for '>' and '<', the note's text for '#'
};

// Reads one line (without its line end); nothing when it is not a record.
std::optional<TraceRecord> ParseRecord(std::string_view line);

}  // namespace kt::common

#endif  // KT_COMMON_TRACE_RECORD_H
