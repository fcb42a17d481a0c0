// The texts of the `seq` commands in English and German, one table for each language.
// Placeholders %1 to %9 are filled in order; keys, file names and values stay as given.
#ifndef RDS_SEQ_MESSAGES_H
#define RDS_SEQ_MESSAGES_H

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rds {

enum class SeqLanguage { kEnglish, kGerman };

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
  // Descriptions: what follows "<key>: ".
  kExpectedInteger,  // %1 lowest, %2 highest, %3 found
  kOutOfRange,       // %1 value, %2 lowest, %3 highest
  kExpectedBool,     // %1 found
  kExpectedCode,     // %1 digits, %2 example, %3 highest, %4 found
  kExpectedText,     // %1 found
  kBadUtf8,
  kBadCharacter,         // %1 the character quoted and a space, or nothing; %2 U+XXXX,
                         // %3 its position, %4 the text
  kTextTooLong,          // %1 text, %2 characters, %3 limit
  kExpectedFrequencies,  // %1 found
  kTooManyFrequencies,   // %1 count, %2 limit
  kExpectedFrequency,    // %1 found
  kOffRaster,            // %1 frequency
  kOutsideBand,          // %1 frequency
  kListedTwice,          // %1 frequency
  kNotLocalTime,         // %1 found
  kExpectedLocalTime,    // %1 found
  kExpectedDiList,       // %1 found
  kNotDiName,            // %1 found
  kExpectedMusic,        // %1 found
  kExpectedTable,        // %1 found
  kExpectedEonTables,    // %1 found
  kUnknownKeyNamed,      // %1 the key, %2 the known keys
  kUnknownKey,           // %1 the known keys
  kMissingEonPi,
  kMissingPi,
  // Inputs.
  kMoreBytes,         // %1 bytes of a quoted input left out of a message
  kNotRegularFile,    // the reason for refusing a pipe, device or socket
  kInputTooLarge,     // %1 path, %2 the most bytes the command reads
  kTooDeep,           // %1 the deepest nesting allowed
  kMoreBlocksWrong,   // %1 path, %2 blocks not listed
  kMoreLinesLeftOut,  // %1 line numbers not listed
  // Descriptions of the applications (RT+, eRT, TMC), long PS, PIN: what follows "<key>: ".
  kTooManyBytes,    // %1 text, %2 bytes, %3 limit
  kControlInText,   // %1 U+XXXX, %2 the text
  kNotGroupType,    // %1 found, %2 the group types allowed
  kGroupTypeTaken,  // %1 group type, %2 the key that took it
  kNotRtPlusType,   // %1 found
  kTagBeyondText,   // %1 start, %2 length, %3 the radiotext's characters
  kNeedsRadiotext,
  kTooManyEntries,   // %1 count, %2 limit
  kTagsTooLong,      // %1 length, %2 length
  kContentTooLong,   // %1 bits, %2 limit
  kExpectedOneOf,    // %1 the values allowed, %2 found
  kExpectedPair,     // %1 found
  kTooManyMapped,    // %1 frequency, %2 limit
  kMissingTmcField,  // %1 the key
  kExpectedLabel,    // %1 found
  kLabelNotAllowed,  // %1 label
  kOnlyEnhanced,
  kMissingAid,
  kCount
};

// The text of `id` in `language`, its placeholders filled with `arguments`.
std::string SeqSay(SeqLanguage language, SeqMsg id,
                   std::initializer_list<std::string_view> arguments = {});

// The system's reason for `error` (an errno value): the usual ones in German as well, the
// others as the C library words them.
std::string SystemReason(SeqLanguage language, int error);

// The input with control characters, C1 controls and bytes that are not UTF-8 written as \xNN,
// whole: for texts that quote input and are bounded already, such as the TOML parser's.
std::string EscapedInput(std::string_view input);

// Input (a value, key, word or line from a file) as a message may show it: control characters,
// C1 controls and bytes that are not UTF-8 written as \xNN, so that nothing reaches the terminal
// as a command; cut once kShownInputBytes bytes are shown, with how many bytes of the input
// were left out, in `language`. Between double quotes when `quoted`. `length`, when larger
// than the input's, is the length of the whole of which `input` is the start.
inline constexpr std::size_t kShownInputBytes = 120;
std::string ShownInput(SeqLanguage language, std::string_view input, bool quoted = false,
                       std::size_t length = 0);

// Replaces %1 to %9 in `pattern` with the arguments in order; other text stays.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace rds

#endif  // RDS_SEQ_MESSAGES_H
