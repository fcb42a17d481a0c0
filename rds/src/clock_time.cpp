/*
 * Converts between local time with an offset, as people write it, and ClockTime, which holds UTC
 * as a Modified Julian Day, hour and minute plus the offset in half hours. Parsing checks only the
 * shape of the text and leaves the ranges to ClockFromLocal. Arithmetic across midnight is done on
 * one count of minutes, which is then split into day and time again.
 */
#include "rds/clock_time.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace rds {
namespace {

constexpr long long kMinutesPerDay = 24LL * 60;

// Minutes since the start of day 0 of the count.
long long MinutesSinceEpoch(long long mjd, long long hour, long long minute) {
  return mjd * kMinutesPerDay + hour * 60 + minute;
}

constexpr std::chrono::sys_days kMjdEpoch =
    std::chrono::year{1858} / std::chrono::November / std::chrono::day{17};

// Accepts exactly `count` ASCII digits, with no sign or space. `value` may hold a partial number
// after a failure.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
  if (pos + count > text.size()) {
    return false;
  }
  value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

std::string Format(const CalendarDate& date, int hour, int minute) {
  std::array<char, 32> buffer{};
  const int n = std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02dT%02d:%02d", date.year,
                              date.month, date.day, hour, minute);
  return std::string(buffer.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
}

}  // namespace

// The date must exist in the calendar, which ClockFromLocal checks before calling. 1858-11-17
// gives 0 and 2000-01-01 gives 51544.
int MjdFromDate(const CalendarDate& date) {
  const std::chrono::sys_days day{std::chrono::year_month_day{
      std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
      std::chrono::day{static_cast<unsigned>(date.day)}}};
  return static_cast<int>((day - kMjdEpoch).count());
}

CalendarDate DateFromMjd(int mjd) {
  const std::chrono::year_month_day ymd{kMjdEpoch + std::chrono::days{mjd}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::optional<ClockTime> ClockFromLocal(const CalendarDate& date, int hour, int minute,
                                        int offset_minutes) {
  const std::chrono::year_month_day ymd{std::chrono::year{date.year},
                                        std::chrono::month{static_cast<unsigned>(date.month)},
                                        std::chrono::day{static_cast<unsigned>(date.day)}};
  if (!ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || offset_minutes % 30 != 0 ||
      std::abs(offset_minutes / 30) > kMaxOffsetHalfHours) {
    return std::nullopt;
  }
  // UTC is local time minus the offset; the day moves when that crosses midnight.
  const long long local = MinutesSinceEpoch(MjdFromDate(date), hour, minute);
  // For 2000-01-01 00:30 at +01:00 this goes back 60 minutes, giving day 51543, 23:30 and an
  // offset of 2 half hours.
  const long long utc = local - offset_minutes;
  // Negative values must be refused before dividing, because division truncates towards zero and
  // -1 would land on day 0.
  if (utc < 0 || utc / kMinutesPerDay > kMaxMjd) {
    return std::nullopt;
  }
  ClockTime clock;
  clock.mjd = static_cast<int>(utc / kMinutesPerDay);
  clock.hour = static_cast<int>(utc % kMinutesPerDay / 60);
  clock.minute = static_cast<int>(utc % 60);
  clock.offset_half_hours = offset_minutes / 30;
  return clock;
}

std::optional<ClockTime> ParseLocalTime(std::string_view text) {
  CalendarDate date;
  int hour = 0;
  int minute = 0;
  // The length test comes first, since it makes the fixed positions up to 15 valid to index.
  if (text.size() < 16 || !ReadDigits(text, 0, 4, date.year) || text[4] != '-' ||
      !ReadDigits(text, 5, 2, date.month) || text[7] != '-' || !ReadDigits(text, 8, 2, date.day) ||
      (text[10] != 'T' && text[10] != 't' && text[10] != ' ') || !ReadDigits(text, 11, 2, hour) ||
      text[13] != ':' || !ReadDigits(text, 14, 2, minute)) {
    return std::nullopt;
  }
  std::size_t pos = 16;
  if (pos < text.size() && text[pos] == ':') {
    int seconds = 0;
    // Seconds may be written only as ":00", as the result counts whole minutes.
    if (!ReadDigits(text, pos + 1, 2, seconds) || seconds != 0) {
      return std::nullopt;
    }
    pos += 3;
  }
  int offset = 0;
  if (text.substr(pos) == "Z" || text.substr(pos) == "z") {
    offset = 0;
  } else {
    int offset_hours = 0;
    int offset_minutes = 0;
    // An offset or Z is required: with nothing left after the time, the length test fails here
    // before text[pos] is read.
    if (text.size() != pos + 6 || (text[pos] != '+' && text[pos] != '-') ||
        !ReadDigits(text, pos + 1, 2, offset_hours) || text[pos + 3] != ':' ||
        !ReadDigits(text, pos + 4, 2, offset_minutes) || offset_minutes > 59) {
      return std::nullopt;
    }
    // The sign covers hours and minutes together, so "-03:30" is -210.
    offset = (offset_hours * 60 + offset_minutes) * (text[pos] == '-' ? -1 : 1);
  }
  return ClockFromLocal(date, hour, minute, offset);
}

std::string LocalTimeText(const ClockTime& clock) {
  const long long local =
      MinutesSinceEpoch(clock.mjd, clock.hour, clock.minute) + 30LL * clock.offset_half_hours;
  // Day 0 with a negative offset can fall before the epoch, where plain division would give 0. Day
  // 0 at 00:15 with offset -1 gives -15 minutes, shown as 23:45 of day -1.
  const long long day = local >= 0 ? local / kMinutesPerDay : -1;
  const long long in_day = local - day * kMinutesPerDay;
  std::string text = Format(DateFromMjd(static_cast<int>(day)), static_cast<int>(in_day / 60),
                            static_cast<int>(in_day % 60));
  // The sign is printed separately, because half an hour west has zero whole hours and would lose
  // it: -1 becomes "-00:30".
  const int offset = std::abs(clock.offset_half_hours) * 30;
  std::array<char, 16> buffer{};
  const int n = std::snprintf(buffer.data(), buffer.size(), "%c%02d:%02d",
                              clock.offset_half_hours < 0 ? '-' : '+', offset / 60, offset % 60);
  text.append(buffer.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
  return text;
}

std::string UtcTimeText(const ClockTime& clock) {
  return Format(DateFromMjd(clock.mjd), clock.hour, clock.minute) + "Z";
}

}  // namespace rds
