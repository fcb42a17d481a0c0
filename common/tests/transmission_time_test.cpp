/*
 * Checks the slot transmission functions against a table of expected results. ReadTable turns each
 * line into a Row, and the test then compares the bit count exactly and the duration as text with
 * three decimals.
 */
#include "kt_common/transmission_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "shared_table.h"

namespace kt::common {
namespace {

struct Row {
  std::int64_t bytes = 0;
  int times = 0;
  std::int64_t bits = 0;
  std::string seconds;  // to the millisecond, as shown
};

// The table that the Python module's test reads too.
std::vector<Row> ReadTable() {
  std::vector<Row> rows;
  for (const std::string& line : SharedTableRows(KT_TRANSMISSION_TIMES)) {
    std::istringstream fields(line);
    Row row;
    char comma = 0;
    // Extraction into a string runs to the next white space, so the seconds have to be the last
    // column.
    fields >> row.bytes >> comma >> row.times >> comma >> row.bits >> comma >> row.seconds;
    if (!fields.eof() && fields.fail()) {
      ADD_FAILURE() << "unreadable row: " << line;
    }
    rows.push_back(row);
  }
  return rows;
}

std::string Milliseconds(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

TEST(TransmissionTimeTest, MatchesTheSharedTable) {
  const std::vector<Row> rows = ReadTable();
  // Without this check an empty table would run no comparison and still pass.
  ASSERT_FALSE(rows.empty()) << KT_TRANSMISSION_TIMES;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.bytes) + " bytes, " + std::to_string(row.times) + " times");
    EXPECT_EQ(SlotTransmissionBits(row.bytes, row.times), row.bits);
    EXPECT_EQ(Milliseconds(SlotTransmissionSeconds(row.bytes, row.times)), row.seconds);
  }
}

}  // namespace
}  // namespace kt::common
