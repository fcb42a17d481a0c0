// Reading and writing for the seq commands, with their messages.
#ifndef RDS_SRC_SEQ_FILES_H
#define RDS_SRC_SEQ_FILES_H

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "rds/group.h"

namespace rds {

// Reads the whole file; on failure reports it on `err` and returns false.
bool ReadInput(const std::string& path, std::string& data, std::ostream& err);

// Whether `data` is whole 13-byte groups; if not, says so on `err`.
bool IsWholeGroups(const std::string& path, const std::string& data, std::ostream& err);

// Replaces the file with `data`; on failure reports it on `err` and returns false.
bool WriteOutput(const std::string& path, std::string_view data, std::ostream& err);

// Writes the groups with their check words and confirms "PATH: N groups, B bytes" on `out`.
bool WriteGroups(const std::string& path, const std::vector<Group>& groups, std::ostream& out,
                 std::ostream& err);

}  // namespace rds

#endif  // RDS_SRC_SEQ_FILES_H
