#include "rds/program_name.h"

#include <algorithm>

namespace rds {

std::string ProgramNameFromPath(std::string_view path) {
  std::string_view name = path;
  if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  // The name ends one character before where the extension begins. A name without a dot is
  // taken as if its extension began at its end, so its last character falls away too; a name
  // that ends in a dot has no name part at all.
  std::size_t end = 0;
  if (const std::size_t dot = name.rfind('.'); dot == std::string_view::npos) {
    end = name.empty() ? 0 : name.size() - 1;
  } else if (dot + 1 < name.size()) {
    end = dot;
  }
  return std::string(name.substr(0, std::min(end, kMaxProgramName)));
}

}  // namespace rds
