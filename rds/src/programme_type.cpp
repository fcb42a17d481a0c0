/*
 * Gives the English name of a programme type from its number, by way of a fixed table.
 */
#include "rds/programme_type.h"

#include <array>
#include <cstddef>

namespace rds {
namespace {

// The position in the table is the PTY number, so the order must not change.
constexpr std::array<std::string_view, kMaxPty + 1> kNames = {
    "No programme type",
    "News",
    "Current affairs",
    "Information",
    "Sport",
    "Education",
    "Drama",
    "Culture",
    "Science",
    "Varied",
    "Pop music",
    "Rock music",
    "Easy listening",
    "Light classical",
    "Serious classical",
    "Other music",
    "Weather",
    "Finance",
    "Children's programmes",
    "Social affairs",
    "Religion",
    "Phone-in",
    "Travel",
    "Leisure",
    "Jazz music",
    "Country music",
    "National music",
    "Oldies music",
    "Folk music",
    "Documentary",
    "Alarm test",
    "Alarm",
};

}  // namespace

// A number outside the table gives an empty view; other views point to string literals and stay
// valid throughout.
std::string_view PtyName(int pty) {
  if (pty < 0 || pty > kMaxPty) {
    return {};
  }
  return kNames[static_cast<std::size_t>(pty)];
}

}  // namespace rds
