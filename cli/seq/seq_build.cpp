#include <ostream>
#include <string>

#include "rds/description_file.h"
#include "rds/group.h"
#include "rds/seq_commands.h"
#include "rds/sequence_description.h"
#include "seq_files.h"

namespace rds {

int SeqBuild(const SeqBuildOptions& options, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!ReadInput(options.description, text, err, options.language)) {
    return kExitFile;
  }
  const DescriptionResult parsed = ParseDescription(text, options.description, options.language);
  if (!parsed.description) {
    err << parsed.error << "\n";
    return kExitFile;
  }
  return WriteGroups(options.output, BuildPass(*parsed.description), out, err, options.language)
             ? kExitOk
             : kExitFile;
}

}  // namespace rds
