/*
 * Tests the conversion between calendar dates and day numbers, and between local time texts and a
 * clock of UTC day, hour, minute and offset. Accepted texts are parsed, compared field by field
 * and printed again; a final list must be refused.
 */
#include "rds/clock_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct MjdCase {
  rds::CalendarDate date;
  int mjd;  // days since 1858-11-17, worked out apart from this code
};

// The first and last rows are the ends of the range, 0 and 131071, the largest 17-bit number. The
// others sit around leap days and turns of the year.
constexpr MjdCase kMjdCases[] = {
    {{1858, 11, 17}, 0},    {{1900, 3, 1}, 15079},   {{1999, 12, 31}, 51543}, {{2000, 1, 1}, 51544},
    {{2000, 2, 29}, 51603}, {{2000, 3, 1}, 51604},   {{2024, 12, 31}, 60675}, {{2025, 1, 1}, 60676},
    {{2100, 2, 28}, 88127}, {{2217, 9, 27}, 131071},
};

TEST(ModifiedJulianDay, MatchesKnownDatesBothWays) {
  for (const MjdCase& c : kMjdCases) {
    EXPECT_EQ(rds::MjdFromDate(c.date), c.mjd) << c.mjd;
    EXPECT_EQ(rds::DateFromMjd(c.mjd), c.date) << c.mjd;
  }
}

// UTC is the local time minus the offset: 00:30+01:00 on day 51544 becomes 23:30 on day 51543 with
// offset 2.
struct LocalCase {
  const char* text;
  rds::ClockTime clock;  // MJD, UTC hour and minute, offset in half hours
  // Can differ from the input: Z returns as +00:00 and zero seconds are dropped.
  const char* local;     // as shown again
};

// Midnight, offsets on both sides of UTC and a day, month and year that change in UTC.
constexpr LocalCase kLocalCases[] = {
    {"2000-01-01T13:34+01:00", {51544, 12, 34, 2}, "2000-01-01T13:34+01:00"},
    {"2000-01-01T00:00+00:00", {51544, 0, 0, 0}, "2000-01-01T00:00+00:00"},
    {"2000-01-01T00:00Z", {51544, 0, 0, 0}, "2000-01-01T00:00+00:00"},
    {"2000-01-01T00:30+01:00", {51543, 23, 30, 2}, "2000-01-01T00:30+01:00"},
    {"1999-12-31T23:59-05:00", {51544, 4, 59, -10}, "1999-12-31T23:59-05:00"},
    {"2024-12-31T22:00-02:30", {60676, 0, 30, -5}, "2024-12-31T22:00-02:30"},
    {"2025-01-01T05:15+05:30", {60675, 23, 45, 11}, "2025-01-01T05:15+05:30"},
    {"2000-02-29T23:59:00+00:00", {51603, 23, 59, 0}, "2000-02-29T23:59+00:00"},
    {"2000-03-01T00:00+15:30", {51603, 8, 30, 31}, "2000-03-01T00:00+15:30"},
};

TEST(ClockTime, LocalTimeGivesUtcDayAndOffsetAndBack) {
  for (const LocalCase& c : kLocalCases) {
    const std::optional<rds::ClockTime> clock = rds::ParseLocalTime(c.text);
    ASSERT_TRUE(clock.has_value()) << c.text;
    EXPECT_EQ(*clock, c.clock) << c.text;
    EXPECT_EQ(rds::LocalTimeText(*clock), c.local);
  }
  // The offset of 2 does not show in the UTC text.
  EXPECT_EQ(rds::UtcTimeText({51543, 23, 30, 2}), "1999-12-31T23:30Z");
}

// Covers dates and times that do not exist, offsets that are no whole half hours or exceed 15:30,
// seconds other than zero and incomplete forms. The range applies to the UTC day:
// 1858-11-17T00:00+00:30 falls on the day before day 0.
TEST(ClockTime, RejectsTimesThatAreNotRealOrDoNotFit) {
  for (const char* text :
       {"2000-02-30T12:00+00:00", "2001-02-29T12:00+00:00", "2000-01-01T24:00+00:00",
        "2000-01-01T12:60+00:00", "2000-01-01T12:00+01:15", "2000-01-01T12:00+16:00",
        "2000-01-01T12:00:30+00:00", "2000-01-01T12:00", "2000-01-01", "2000-1-01T12:00+00:00",
        "2000-01-01T12:00+0100", "1858-11-16T12:00Z", "1858-11-17T00:00+00:30", "2217-09-28T00:00Z",
        "yesterday"}) {
    EXPECT_FALSE(rds::ParseLocalTime(text).has_value()) << text;
  }
}

}  // namespace
