/*
 * Checks how a length in bytes becomes a verdict, a number of groups and an estimated upload time.
 * Accepted lengths go through a parameterized suite, with values on both sides of the point where
 * the user is asked first. Refused lengths must leave the number of groups at 0.
 */
#include "rds/sequence_length.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

using rds::CheckSequenceLength;
using rds::LengthVerdict;

// What one length must give; shown is compared only where ask is true.
struct EstimateCase {
  std::uint64_t groups;
  int seconds;
  bool ask;
  int shown;
};

void PrintTo(const EstimateCase& c, std::ostream* out) {
  *out << c.groups << " groups";
}

class UploadEstimateTest : public ::testing::TestWithParam<EstimateCase> {};

// The time is bytes * 20 / 9600, rounded down: 147 groups are 1911 bytes or 3.98 s, giving 3, and
// 148 groups are 1924 bytes or 4.008 s, giving 4. The seconds shown are one more than that.
TEST_P(UploadEstimateTest, CountsTwentyLineBitsPerByteAt9600Baud) {
  const EstimateCase& c = GetParam();
  const rds::SequenceLength length = CheckSequenceLength(c.groups * 13);
  ASSERT_EQ(length.verdict, LengthVerdict::kOk);
  EXPECT_EQ(length.groups, static_cast<int>(c.groups));
  EXPECT_EQ(length.seconds, c.seconds);
  EXPECT_EQ(length.AskFirst(), c.ask);
  if (c.ask) {
    EXPECT_EQ(length.SecondsShown(), c.shown);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, UploadEstimateTest,
                         ::testing::Values(EstimateCase{0, 0, false, 0},
                                           EstimateCase{1, 0, false, 0},
                                           EstimateCase{147, 3, false, 0},  // 1911 bytes
                                           EstimateCase{148, 4, true, 5},   // 1924 bytes
                                           EstimateCase{1000, 27, true, 28},
                                           // The most groups one upload takes.
                                           EstimateCase{INT_MAX / 13, 4473924, true, 4473925}),
                         [](const auto& info) {
                           return std::to_string(info.param.groups) + "Groups";
                         });

TEST(SequenceLength, MustBeWholeGroups) {
  // 1912 is 147 groups and one byte over. The last value is also far too long, so it pins the
  // order of the checks: part groups are reported before size.
  for (const std::uint64_t bytes : {1ULL, 12ULL, 14ULL, 1912ULL, 13ULL * INT_MAX + 1}) {
    const rds::SequenceLength length = CheckSequenceLength(bytes);
    EXPECT_EQ(length.verdict, LengthVerdict::kNotWholeGroups) << bytes;
    EXPECT_EQ(length.groups, 0) << bytes;
  }
}

// The library refuses an upload whose length in bytes does not fit an int.
TEST(SequenceLength, MoreGroupsThanOneUploadTakesAreTooLarge) {
  EXPECT_EQ(rds::kMaxUploadGroups, INT_MAX / 13);
  // Starts one group above the limit. UINT32_MAX + 1 would become 0 if cut to 32 bits and pass as
  // an empty file, and UINT64_MAX / 13 is the largest count whose product with 13 still fits 64
  // bits.
  for (const std::uint64_t groups :
       {static_cast<std::uint64_t>(INT_MAX / 13) + 1, static_cast<std::uint64_t>(INT_MAX),
        static_cast<std::uint64_t>(INT_MAX) + 1, static_cast<std::uint64_t>(UINT32_MAX) + 1,
        UINT64_MAX / 13}) {
    const rds::SequenceLength length = CheckSequenceLength(groups * 13);
    EXPECT_EQ(length.verdict, LengthVerdict::kTooLarge) << groups;
    EXPECT_EQ(length.groups, 0) << groups;
    EXPECT_EQ(length.seconds, 0) << groups;
  }
}

}  // namespace
