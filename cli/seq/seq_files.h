// Reading and writing for the seq commands, with their messages in the chosen language.
#ifndef CLI_SEQ_SEQ_FILES_H
#define CLI_SEQ_SEQ_FILES_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "rds/group.h"
#include "seq/seq_messages.h"
#include "whole_file.h"

namespace cli {

// Output is handed on in pieces of about this size, so that no command holds all of it.
inline constexpr std::size_t kOutputPiece = std::size_t{1} << 16U;

// Faults of one kind that are listed one by one; the rest are counted.
inline constexpr std::size_t kListedFaults = 10;

// Reads a whole description (at most kMaxTextInputBytes); on failure reports it on `err` and
// returns false.
bool ReadInput(const std::string& path, std::string& data, std::ostream& err, Language language);

// Opens a group file or hex text (at most kMaxSequenceInputBytes) to be read in pieces; on
// failure reports it on `err` and returns false.
bool OpenInput(const std::string& path, FileReader& reader, std::ostream& err, Language language);

// Whether `length` bytes are whole 13-byte groups; if not, says so on `err`.
bool IsWholeGroups(const std::string& path, std::uint64_t length, std::ostream& err,
                   Language language);

// Reads the groups of an opened group file of whole groups piece by piece and hands each run
// of them to `each`: the index of the first, its bytes and the number of groups. False, with
// the fault on `err`, when the file cannot be read or ends inside a group.
using GroupRun = std::function<void(std::size_t first, const std::uint8_t* bytes, std::size_t n)>;
bool ForEachGroupRun(const std::string& path, FileReader& reader, std::ostream& err,
                     Language language, const GroupRun& each);

// Writes the groups with their check words to the file.
bool WriteGroupBytes(FileReplacement& file, const std::vector<rds::Group>& groups,
                     std::string& error);

// Writes the groups with their check words and confirms "PATH: N groups, B bytes" on `out`.
bool WriteGroups(const std::string& path, const std::vector<rds::Group>& groups, std::ostream& out,
                 std::ostream& err, Language language);

// Confirms "PATH: N groups, B bytes" on `out`, unless `file` is standard output.
void ConfirmGroupsWritten(const FileReplacement& file, const std::string& path, std::size_t groups,
                          std::ostream& out, Language language);

}  // namespace cli

#endif  // CLI_SEQ_SEQ_FILES_H
