#include "seq_files.h"

#include <ostream>

#include "rds/whole_file.h"

namespace rds {

bool ReadInput(const std::string& path, std::string& data, std::ostream& err) {
  std::string error;
  if (!ReadWholeFile(path, data, error)) {
    err << error << "\n";
    return false;
  }
  return true;
}

bool IsWholeGroups(const std::string& path, const std::string& data, std::ostream& err) {
  if (data.size() % kGroupBytes != 0) {
    err << path << ": " << data.size() << " bytes is not a whole number of 13-byte groups\n";
    return false;
  }
  return true;
}

bool WriteOutput(const std::string& path, std::string_view data, std::ostream& err) {
  std::string error;
  if (!ReplaceFile(path, data, error)) {
    err << error << "\n";
    return false;
  }
  return true;
}

bool WriteGroups(const std::string& path, const std::vector<Group>& groups, std::ostream& out,
                 std::ostream& err) {
  std::string bytes;
  bytes.reserve(groups.size() * kGroupBytes);
  for (const Group& group : groups) {
    const GroupBytes packed = PackGroup(group);
    bytes.append(reinterpret_cast<const char*>(packed.data()), packed.size());
  }
  if (!WriteOutput(path, bytes, err)) {
    return false;
  }
  out << path << ": " << groups.size() << " groups, " << bytes.size() << " bytes\n";
  return true;
}

}  // namespace rds
