/*
 * Reads a table file into its data lines, dropping blank lines, comments and the header; a file
 * that cannot be opened gives none.
 */
#include "shared_table.h"

#include <fstream>

namespace kt::common {

std::vector<std::string> DataRows(const char* path) {
  std::ifstream file(path);
  std::vector<std::string> rows;
  std::string line;
  bool header = true;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    if (header) {
      header = false;
      continue;
    }
    rows.push_back(line);
  }
  return rows;
}

}  // namespace kt::common
