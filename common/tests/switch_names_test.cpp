/*
 * Lowers each switch name at run time and compares it with the key built at compile time under the
 * same index.
 */
#include "kt_common/switch_names.h"

#include <gtest/gtest.h>

#include <string>

namespace kt::common {
namespace {

TEST(SwitchNamesTest, KeysAreTheNamesInLowerCase) {
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    std::string lower(kSwitchNames[i]);
    for (char& c : lower) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(kSwitchKeys[i], lower);
  }
  // Literal keys also pin the order, which the loop cannot do.
  EXPECT_EQ(kSwitchKeys[3], "pilot");
  EXPECT_EQ(kSwitchKeys[8], "st2r");
}

}  // namespace
}  // namespace kt::common
