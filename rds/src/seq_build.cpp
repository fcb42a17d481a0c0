#include <ostream>
#include <string>

#include "rds/description_file.h"
#include "rds/group.h"
#include "rds/seq_commands.h"
#include "rds/sequence_description.h"
#include "rds/whole_file.h"

namespace rds {

int SeqBuild(const SeqBuildOptions& options, std::ostream& out, std::ostream& err) {
  std::string text;
  std::string error;
  if (!ReadWholeFile(options.description, text, error)) {
    err << error << "\n";
    return kExitFile;
  }
  const DescriptionResult parsed = ParseDescription(text, options.description);
  if (!parsed.description) {
    err << parsed.error << "\n";
    return kExitFile;
  }
  const std::vector<Group> pass = BuildPass(*parsed.description);
  std::string bytes;
  bytes.reserve(pass.size() * kGroupBytes);
  for (const Group& group : pass) {
    const GroupBytes packed = PackGroup(group);
    bytes.append(reinterpret_cast<const char*>(packed.data()), packed.size());
  }
  if (!ReplaceFile(options.output, bytes, error)) {
    err << error << "\n";
    return kExitFile;
  }
  out << options.output << ": " << pass.size() << " groups, " << bytes.size() << " bytes\n";
  return kExitOk;
}

}  // namespace rds
