// Reading a sequence description written in TOML:
//
//   pi = "D3C2"            # or an integer
//   pty = 10               # 0 to 31
//   tp = true
//   ta = false
//   ms = "music"           # or "speech"
//   di = ["stereo"]        # "stereo", "artificial_head", "compressed", "dynamic_pty"
//   ps = "TESTCAR"         # up to 8 characters
//   rt = "Radiotext"       # up to 64 characters
//   af = [88.0, 98.3]      # MHz, 87.6 to 107.9, up to 25
//   ct = "2000-01-01T13:34+01:00"
//   ptyn = "Rock"          # up to 8 characters
//   ecc = "E0"             # or an integer
//   [[eon]]                # any number of other networks: pi, ps, af, tp, ta, pty
//   [schedule]             # groups of each kind in a pass: ps, rt, ptyn, ecc, eon, ct
//   pin, long_ps, [[oda]], [rtplus], [ert], [tmc] and more: doc/rds-groups.md
#ifndef RDS_DESCRIPTION_FILE_H
#define RDS_DESCRIPTION_FILE_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rds/sequence_description.h"

namespace rds {

// What is wrong with the value of a key. The arguments a fault carries are listed after it.
enum class DescriptionFault {
  kExpectedInteger,      // lowest, highest, found
  kOutOfRange,           // value, lowest, highest
  kExpectedBool,         // found
  kExpectedCode,         // digits, example, highest, found
  kExpectedText,         // found
  kBadUtf8,              //
  kBadCharacter,         // the character quoted and a space, or nothing; U+XXXX, its position,
                         // the text
  kTextTooLong,          // text, characters, limit
  kExpectedFrequencies,  // found
  kTooManyFrequencies,   // count, limit
  kExpectedFrequency,    // found
  kOffRaster,            // frequency
  kOutsideBand,          // frequency
  kListedTwice,          // frequency
  kNotLocalTime,         // found
  kExpectedLocalTime,    // found
  kExpectedDiList,       // found
  kNotDiName,            // found
  kExpectedMusic,        // found
  kExpectedTable,        // found
  kExpectedEonTables,    // found
  kUnknownKeyNamed,      // the key, the known keys
  kUnknownKey,           // the known keys
  kMissingEonPi,         //
  kMissingPi,            //
  // The keys of the applications, long PS, PIN and the other networks' additions.
  kTooManyBytes,     // text, bytes, limit
  kControlInText,    // U+XXXX, the text
  kNotGroupType,     // found, the group types allowed
  kGroupTypeTaken,   // group type, the key that took it
  kNotRtPlusType,    // found
  kTagBeyondText,    // start, length, the radiotext's characters
  kNeedsRadiotext,   //
  kTooManyEntries,   // count, limit
  kTagsTooLong,      // length, length
  kContentTooLong,   // bits, limit
  kExpectedOneOf,    // the values allowed, found
  kExpectedPair,     // found
  kTooManyMapped,    // frequency, limit
  kMissingTmcField,  // the key
  kExpectedLabel,    // found
  kLabelNotAllowed,  // label
  kOnlyEnhanced,     //
  kMissingAid,       //
  kCount
};

// An argument of a fault: a value or key as found in the file (`input`: to be shown escaped
// and cut), or a text of the parser's own, such as a number or the list of the known keys.
struct FaultArgument {
  FaultArgument(std::string own) : text(std::move(own)) {}  // NOLINT(google-explicit-constructor)
  FaultArgument(std::string found, bool quoted)
      : text(std::move(found)), input(true), quoted(quoted) {}
  std::string text;
  bool input = false;
  bool quoted = false;
};

struct DescriptionError {
  enum class Kind {
    kNone,
    kTooDeep,  // nested more than `depth` levels on `line`
    kSyntax,   // not TOML: `syntax` is the TOML parser's own text (not escaped), at line:column
    kValue,    // `fault` of the value at `key` (as found in the file), with its arguments
  };
  Kind kind = Kind::kNone;
  std::size_t line = 0;
  std::size_t column = 0;
  std::size_t depth = 0;
  std::string syntax;
  std::string key;
  DescriptionFault fault = DescriptionFault::kCount;
  std::vector<FaultArgument> arguments;
};

struct DescriptionResult {
  std::optional<SequenceDescription> description;
  DescriptionError error;  // when there is no description: the first fault found
};

// Parses a description. `source_name` names the file for the TOML parser.
DescriptionResult ParseDescription(std::string_view toml_text, std::string_view source_name);

}  // namespace rds

#endif  // RDS_DESCRIPTION_FILE_H
