// The tool's texts in English and German, and the one way every catalogue of them is declared:
// an enum of message ids ending in kCount, and a table that gives each id, in the enum's order,
// its English and its German text. Placeholders %1 to %9 are filled in order by Fill.
#ifndef CLI_MESSAGES_H
#define CLI_MESSAGES_H

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "language.h"

namespace cli {

// One message of a catalogue whose ids are of type `Id`.
template <typename Id>
struct MessageEntry {
  Id id;
  const char* en;
  const char* de;
};

// Whether a catalogue's table holds one entry for every id, in the order of the ids.
template <typename Id, std::size_t N>
constexpr bool EveryIdInOrder(const std::array<MessageEntry<Id>, N>& table) {
  if (N != static_cast<std::size_t>(Id::kCount)) {
    return false;
  }
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(table[i].id) != i) {
      return false;
    }
  }
  return true;
}

// The entry of `id`: each catalogue specialises this beside its enum.
template <typename Id>
const MessageEntry<Id>& EntryOf(Id id);

// The text of `id` in `language`, its placeholders left as they are.
template <typename Id>
std::string_view Text(Language language, Id id) {
  const MessageEntry<Id>& entry = EntryOf(id);
  return language == Language::kGerman ? entry.de : entry.en;
}

// Replaces %1 to %9 in `pattern` with the arguments in order; other text stays.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// The text of `id` in `language`, its placeholders filled with `arguments`.
template <typename Id>
std::string Say(Language language, Id id, std::initializer_list<std::string_view> arguments = {}) {
  return Fill(Text(language, id), arguments);
}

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
  kFileOtherFailure,   // %1: the failure class
  kJsonInvalid,        // %1: path, %2: what is wrong
  kNameTooLong,        // %1: the name
  kNotANumber,         // %1: the value, quoted
  kNotAWholeNumber,    // %1: the value, quoted
  kOutOfRange,         // %1: the value, %2: lowest, %3: highest
  kFrequencyDecimals,  // %1: the value
  kFrequencyRange,     // %1: the value, %2: lowest, %3: highest
  kNotASlotOrOff,      // %1: the value, quoted
  kSlotOrOffRange,     // %1: the value, %2: lowest, %3: highest
  kNameNotStorable,    // %1: the name, quoted
  kEndlessNext,        // %1: the next slot
  kUnknownCommand,     // %1: the word, %2: the commands
  kNearestCommand,     // %1: the word, %2: the nearest command
  kCommandRequired,    // %1: the command whose subcommand is missing
  kWordRequired,       // %1: the option or argument
  kNotExpected,        // %1: the words
  kValueMissing,       // %1: the option
  kExcludes,           // %1, %2: the options
  kNotOneOf,           // %1: the value, %2: the values allowed
  kSlotsHeader,        // the heading of list's table, its words over the columns
  kStatusProgram,      // the names of status's lines before the switches
  kStatusFrequencyA,
  kStatusFrequencyB,
  kStatusCarrier,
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
  kReasonTimedOutTelnet,  // the same for rfc2217://, which a raw port never answers
  kReasonServerBusy,
  kReasonNoComPortOption,
  kReasonServerClosed,
  kReasonHostUnreachable,
  kUnexpectedFailure,  // a failure that carries no text of its own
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
  kInUseBy,           // %1: process id
  kTraceUnwritable,   // %1: path, %2: reason
  kTraceSession,      // %1: number, %2: the writer's header, %3: port and device
  kTraceServing,      // %1: number, %2: the writer's header, %3: device
  kTraceCall,         // %1: time, %2: call, %3: result, %4: the result's text
  kTraceNothingSent,  // %1: time, %2: call, %3: result, %4: the result's text
  kTraceAnswer,       // %1: ms taken, %2: ms the line needs, %3: characters
  kTraceNoise,        // %1: count, %2: bytes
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

template <>
const MessageEntry<Msg>& EntryOf(Msg id);

}  // namespace cli

#endif  // CLI_MESSAGES_H
