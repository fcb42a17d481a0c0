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
  kCount
};

std::string_view Text(Language language, Msg id);

// Replaces %1 to %9 in `pattern` with the arguments in order; other text stays.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace cli

#endif  // CLI_MESSAGES_H
