// The tables of cases that the tests of more than one language read (CSV files beside
// the tests).
#ifndef KT_COMMON_TESTS_SHARED_TABLE_H
#define KT_COMMON_TESTS_SHARED_TABLE_H

#include <string>
#include <vector>

namespace kt::common {

// The data rows of the table at `path`: its lines but blank ones, comment lines (#) and
// the header (the first of the others); none when the file cannot be read.
std::vector<std::string> DataRows(const char* path);

}  // namespace kt::common

#endif  // KT_COMMON_TESTS_SHARED_TABLE_H
