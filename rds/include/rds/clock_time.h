// Clock time and date of group 4A: the Modified Julian Day, UTC hours and minutes and the local
// time offset in multiples of half an hour (IEC 62106 / EN 50067, clause 3.1.5, group type 4A, and
// annex G).
#ifndef RDS_CLOCK_TIME_H
#define RDS_CLOCK_TIME_H

#include <optional>
#include <string>
#include <string_view>

namespace rds {

inline constexpr int kMaxMjd = (1 << 17) - 1;   // the field has 17 bits
inline constexpr int kMaxOffsetHalfHours = 31;  // five bits and a sign

struct ClockTime {
  int mjd = 0;
  int hour = 0;               // UTC, 0 to 23
  int minute = 0;             // 0 to 59
  int offset_half_hours = 0;  // local time minus UTC, -31 to 31

  friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31

  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Days since 17 November 1858. Annex G gives this as a formula for 1900 to 2100; calendar
// arithmetic gives the same days there and keeps going over the whole 17-bit range.
int MjdFromDate(const CalendarDate& date);
CalendarDate DateFromMjd(int mjd);

// A local time with its offset in minutes from UTC (which must be a multiple of 30) as a clock
// time; nothing when the date or time is not a real one, or the offset or the day in UTC does
// not fit the group's fields.
std::optional<ClockTime> ClockFromLocal(const CalendarDate& date, int hour, int minute,
                                        int offset_minutes);

// Parses "2000-01-01T13:34+01:00" (also with ":SS" seconds, which must be 00, and "Z" for UTC).
std::optional<ClockTime> ParseLocalTime(std::string_view text);

// The local time a clock time stands for, "2000-01-01T13:34+01:00".
std::string LocalTimeText(const ClockTime& clock);
// The UTC time, "2000-01-01T12:34Z".
std::string UtcTimeText(const ClockTime& clock);

}  // namespace rds

#endif  // RDS_CLOCK_TIME_H
