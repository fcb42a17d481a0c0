// The tables of cases that the C++ tests share with the Python module's and the shell
// completions' tests: comma-separated rows after one header line; blank lines and lines
// beginning with '#' are comments.
#ifndef KT_COMMON_TESTS_SHARED_TABLE_H
#define KT_COMMON_TESTS_SHARED_TABLE_H

#include <fstream>
#include <string>
#include <vector>

namespace kt::common {

// The rows of the table in `path`, without comments and header; none when it cannot be read.
inline std::vector<std::string> SharedTableRows(const char* path) {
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

#endif  // KT_COMMON_TESTS_SHARED_TABLE_H
