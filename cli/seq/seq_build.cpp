#include <ostream>
#include <string>

#include "rds/description_file.h"
#include "rds/group.h"
#include "rds/sequence_description.h"
#include "seq/seq_commands.h"
#include "seq/seq_files.h"

namespace cli {

// The groups, their decoding and hex text are the codec's; this file only reads, words and
// writes them.
using namespace rds;

int SeqBuild(const SeqBuildOptions& options, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!ReadInput(options.description, text, err, options.language)) {
    return kExitFile;
  }
  const DescriptionResult parsed = ParseDescription(text, options.description);
  if (!parsed.description) {
    err << DescriptionErrorText(parsed.error, options.description, options.language) << "\n";
    return kExitFile;
  }
  return WriteGroups(options.output, BuildPass(*parsed.description), out, err, options.language)
             ? kExitOk
             : kExitFile;
}

}  // namespace cli
