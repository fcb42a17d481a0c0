/*
 * Checks the compile-time switch names and their lower-case keys against a table file and the
 * library's selector constants. ReadTable splits each line into selector and name, and the first
 * test compares the rows by position.
 */
#include "kt_common/switch_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "rds_kt47200m.h"
#include "shared_table.h"

namespace kt::common {
namespace {

struct Row {
  int selector = 0;
  std::string name;
};

// The table that the Python module's and the completions' tests read too.
std::vector<Row> ReadTable() {
  std::vector<Row> rows;
  for (const std::string& line : SharedTableRows(KT_SWITCH_NAMES)) {
    std::istringstream fields(line);
    Row row;
    char comma = 0;
    fields >> row.selector >> comma;
    std::getline(fields, row.name);
    if (fields.fail() || comma != ',') {
      // This marks the test as failed but does not stop it; the row is still added, so the count
      // stays that of the table.
      ADD_FAILURE() << "unreadable row: " << line;
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(SwitchNamesTest, MatchTheSharedTableInSelectorOrder) {
  const std::vector<Row> rows = ReadTable();
  // Stops the test here on a mismatch, because the loop indexes `rows` up to kSwitchCount.
  ASSERT_EQ(rows.size(), kSwitchCount) << KT_SWITCH_NAMES;
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(kSwitchNames[i], rows[i].name);
    EXPECT_EQ(rows[i].selector, KT_SK + static_cast<int>(i));
  }
  EXPECT_EQ(rows.back().selector, KT_ST2R);
}

TEST(SwitchNamesTest, KeysAreTheNamesInLowerCase) {
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    std::string lower(kSwitchNames[i]);
    for (char& c : lower) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(kSwitchKeys[i], lower);
  }
  // Fixed spellings, independent of the conversion above.
  EXPECT_EQ(kSwitchKeys[3], "pilot");
  EXPECT_EQ(kSwitchKeys[8], "st2r");
}

}  // namespace
}  // namespace kt::common
