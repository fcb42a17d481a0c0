// The texts of the `seq` commands in English and German, and how they show what they quote
// from a file. Keys, file names and values stay as given.
#ifndef CLI_SEQ_SEQ_MESSAGES_H
#define CLI_SEQ_SEQ_MESSAGES_H

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "language.h"
#include "messages.h"
#include "rds/description_file.h"

namespace cli {

enum class SeqMsg {
  // Files: %1 the path, %2 the system's reason.
  kCannotOpen,
  kCannotRead,
  kCannotWrite,
  kNotWholeGroups,   // %1 path, %2 bytes
  kGroupsWritten,    // %1 path, %2 groups, %3 bytes
  kHexWritten,       // %1 path, %2 groups
  kBlockAsDashes,    // %1 path, %2 group, %3 block
  kSkipHint,         // how to leave out lines with missing blocks
  kLinesLeftOut,     // %1 path, %2 the line numbers, each behind a space
  kCheckWordErrors,  // %1 path, %2 groups with errors, %3 groups
  // Hex text: what follows "<path>:<line>: ".
  kTooFewWords,   // %1 words found
  kBlockMissing,  // %1 block
  kBadWord,       // %1 the word, quoted (ShownInput)
  // Inputs.
  kMoreBytes,         // %1 bytes of a quoted input left out of a message
  kNotRegularFile,    // the reason for refusing a pipe, device or socket
  kInputTooLarge,     // %1 path, %2 the most bytes the command reads
  kTooDeep,           // %1 the deepest nesting allowed
  kMoreBlocksWrong,   // %1 path, %2 blocks not listed
  kMoreLinesLeftOut,  // %1 line numbers not listed
  kCount
};

template <>
const MessageEntry<SeqMsg>& EntryOf(SeqMsg id);

// The faults of a description, each worded as what follows "<key>: "; the placeholders are
// the fault's arguments in order.
template <>
const MessageEntry<rds::DescriptionFault>& EntryOf(rds::DescriptionFault id);

// The system's reason for `error` (an errno value): the usual ones in German as well, the
// others as the C library words them.
std::string SystemReason(Language language, int error);

// The input with control characters, C1 controls and bytes that are not UTF-8 written as \xNN,
// whole: for texts that quote input and are bounded already, such as the TOML parser's.
std::string EscapedInput(std::string_view input);

// Input (a value, key, word or line from a file) as a message may show it: control characters,
// C1 controls and bytes that are not UTF-8 written as \xNN, so that nothing reaches the terminal
// as a command; cut once kShownInputBytes bytes are shown, with how many bytes of the input
// were left out, in `language`. Between double quotes when `quoted`. `length`, when larger
// than the input's, is the length of the whole of which `input` is the start.
inline constexpr std::size_t kShownInputBytes = 120;
std::string ShownInput(Language language, std::string_view input, bool quoted = false,
                       std::size_t length = 0);

// The first four arguments of a fault as its text shows them: input escaped and cut, the
// parser's own texts as they are.
std::array<std::string, 4> ShownArguments(const std::vector<rds::FaultArgument>& arguments,
                                          Language language);

// What is wrong with the description read from `source`, naming the file, the line or the key
// and the value or character, e.g. `car.toml: ps: character "~" (U+007E) is not in the RDS
// character set`.
std::string DescriptionErrorText(const rds::DescriptionError& error, std::string_view source,
                                 Language language);

}  // namespace cli

#endif  // CLI_SEQ_SEQ_MESSAGES_H
