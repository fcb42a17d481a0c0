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
  // A status file that state apply cannot use (%1: a field's name, quoted)
  kStateNotJson,
  kStateNotObject,
  kStateTrailingBytes,  // %1: the byte offset where the object ends
  kStateDuplicateField,
  kStateUnknownField,
  kStateProgRange,
  kStateFrequencyRange,
  kStateCarrierValue,
  kStateSwitchValue,
  // Why a network device cannot be reached (%1: the scheme or the port as given)
  kReasonUnknownScheme,
  kReasonNoPort,
  kReasonPortRange,
  kReasonBadEndpoint,
  kReasonUnresolved,
  kReasonRefused,
  kReasonTimedOut,
  kReasonServerBusy,
  kReasonNoComPortOption,
  kReasonServerClosed,
  kReasonHostUnreachable,
  // Ctrl+C and SIGTERM
  kInterrupted,
  kInterruptFinishing,  // %1: seconds left
  kInterruptAbandoned,
  kInterruptedAfterUpload,
  // --check
  kNotShown,       // %1: the fields that differ, each kNotShownField
  kNotShownField,  // %1: field, %2: value shown, %3: value set
  // ports
  kUsbIds,     // %1: vendor id, %2: product id
  kUsbSerial,  // %1: serial number
  kInUse,
  kInUseBy,  // %1: process id
  kCount
};

std::string_view Text(Language language, Msg id);

// Replaces %1 to %9 in `pattern` with the arguments in order; other text stays.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace cli

#endif  // CLI_MESSAGES_H
