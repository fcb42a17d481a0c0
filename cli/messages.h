// The tool's own texts in English and German. Placeholders %1, %2, ... are filled by Fill.
#ifndef CLI_MESSAGES_H
#define CLI_MESSAGES_H

#include <initializer_list>
#include <string>
#include <string_view>

#include "language.h"

namespace cli {

enum class Msg {
  kUsageError,        // %1: the parser's own description
  kUsageHint,         // how to get help
  kPortDevice,        // %1: port number, %2: device, %3: reason
  kReasonPermission,  // reasons why a device cannot be opened
  kReasonNoDevice,
  kReasonBusy,
  kReasonNotSerial,
  kReasonUnknown,
  kReasonUnreachable,
  kFileUnreadable,  // %1: path, %2: reason
  kFileNotWholeGroups,
  kFileTooLarge,
  kFileShortRead,
  kFileNotFound,  // reasons for kFileUnreadable
  kFileAccessDenied,
  kFileLocked,
  kFileNotRegular,
  kFileNoMemory,
  kFileOtherFailure,  // %1: the failure class
  kJsonInvalid,       // %1: path, %2: what is wrong
  kNameTooLong,       // %1: the name
  kSlotRange,         // %1: option name, %2: lowest, %3: highest
  kOn,
  kOff,
  kUnknown,
  kEndless,
  kActive,
  kProgressLeft,  // %1: percent, %2: seconds left
  kUploaded,      // %1: name, %2: slot, %3: bytes
  kNoSerialDevices,
  kPortMapping,  // %1: port number, %2: device, %3: where it comes from
  kMappedByOption,
  kMappedByVariable,  // %1: variable
  kMappedByDefault,
  kTraceUnwritable,  // %1: path, %2: reason
  kTraceSession,     // %1: number, %2: the writer's header, %3: port and device
  kTraceServing,     // %1: number, %2: the writer's header, %3: device
  kTraceCall,        // %1: time, %2: call, %3: result, %4: the result's text
  kTraceNothingSent,  // %1: time, %2: call, %3: result, %4: the result's text
  kTraceAnswer,      // %1: ms taken, %2: ms the line needs, %3: characters
  kTraceNoise,       // %1: count, %2: bytes
  kTraceNoAck,
  kTraceWrongAck,     // %1: the byte
  kTraceExtraBytes,   // %1: count, %2: bytes
  kTraceIncomplete,   // %1: complete lines
  kTraceUnexpected,   // %1: bytes
  kTraceTimeout,      // %1: ms
  kTraceDiscarded,    // %1: count, %2: bytes
  kTraceLost,         // %1: the trace's note
  kTraceFailure,      // %1: the trace's note
  kTraceMoreBytes,    // %1: count
  kTraceSummary,      // %1: commands, %2: with findings, %3: failed calls
  kTraceSlowest,      // %1: ms, %2: command, %3: time
  kTraceUnreadLines,  // %1: count
  kTraceNoRecords,    // %1: path
  kCount
};

std::string_view Text(Language language, Msg id);

// Replaces %1 to %9 in `pattern` with the arguments in order; other text stays.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace cli

#endif  // CLI_MESSAGES_H
