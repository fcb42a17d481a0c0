#include "seq_files.h"

#include <ostream>

#include "rds/whole_file.h"

namespace rds {

bool ReadInput(const std::string& path, std::string& data, std::ostream& err,
               SeqLanguage language) {
  std::string error;
  if (!ReadWholeFile(path, data, error, language)) {
    err << error << "\n";
    return false;
  }
  return true;
}

bool IsWholeGroups(const std::string& path, const std::string& data, std::ostream& err,
                   SeqLanguage language) {
  if (data.size() % kGroupBytes != 0) {
    err << SeqSay(language, SeqMsg::kNotWholeGroups, {path, std::to_string(data.size())}) << "\n";
    return false;
  }
  return true;
}

bool WriteOutput(const std::string& path, std::string_view data, std::ostream& err,
                 SeqLanguage language) {
  std::string error;
  if (!ReplaceFile(path, data, error, language)) {
    err << error << "\n";
    return false;
  }
  return true;
}

bool WriteGroups(const std::string& path, const std::vector<Group>& groups, std::ostream& out,
                 std::ostream& err, SeqLanguage language) {
  std::string bytes;
  bytes.reserve(groups.size() * kGroupBytes);
  for (const Group& group : groups) {
    const GroupBytes packed = PackGroup(group);
    bytes.append(reinterpret_cast<const char*>(packed.data()), packed.size());
  }
  if (!WriteOutput(path, bytes, err, language)) {
    return false;
  }
  out << SeqSay(language, SeqMsg::kGroupsWritten,
                {path, std::to_string(groups.size()), std::to_string(bytes.size())})
      << "\n";
  return true;
}

}  // namespace rds
