// The `seq` commands of the command-line tool as plain functions: parsed options in, text out
// on two streams, the exit code back. The command-line parser only fills the options.
#ifndef CLI_SEQ_SEQ_COMMANDS_H
#define CLI_SEQ_SEQ_COMMANDS_H

#include <iosfwd>
#include <optional>
#include <string>

#include "exit_codes.h"
#include "language.h"

namespace cli {

struct SeqBuildOptions {
  std::string description;                 // the TOML file
  std::string output;                      // the group file to write
  Language language = Language::kEnglish;  // of the messages
};

// Builds one pass from a description and writes it as a group file. Nothing is written when the
// description has a fault; an existing output file is replaced only once the new one is whole.
int SeqBuild(const SeqBuildOptions& options, std::ostream& out, std::ostream& err);

struct SeqShowOptions {
  std::string file;
  bool json = false;
  Language language = Language::kEnglish;  // of the messages; JSON keeps its keys
};

// Prints every group and a summary (or both as one JSON document). Exit code 4 when any check
// word is wrong, after printing everything.
int SeqShow(const SeqShowOptions& options, std::ostream& out, std::ostream& err);

enum class ConvertTarget { kHex, kBinary };

struct SeqConvertOptions {
  std::string input;
  std::string output;
  std::optional<ConvertTarget> to;  // unset: binary becomes hex, hex text becomes binary
  bool skip_incomplete = false;
  Language language = Language::kEnglish;  // of the messages
};

// Converts a group file to hex text or hex text to a group file. Binary groups whose check words
// fail are written with "----" for those blocks, and the exit code is then 4.
int SeqConvert(const SeqConvertOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli

#endif  // CLI_SEQ_SEQ_COMMANDS_H
