// The generator's nine signal switches: their names on the line and their order, which is
// the order of the selectors KT_SK to KT_ST2R.
#ifndef KT_COMMON_SWITCH_NAMES_H
#define KT_COMMON_SWITCH_NAMES_H

#include <array>
#include <cstddef>
#include <string_view>

namespace kt::common {

inline constexpr std::size_t kSwitchCount = 9;

// The names the generator's commands and status line use.
inline constexpr std::array<std::string_view, kSwitchCount> kSwitchNames = {
    "SK", "BK", "DK", "PILOT", "STEREO", "ST1L", "ST1R", "ST2L", "ST2R",
};

namespace detail {

inline constexpr std::size_t kLongestSwitchName = 6;

constexpr std::array<std::array<char, kLongestSwitchName>, kSwitchCount> LowerCaseNames() {
  std::array<std::array<char, kLongestSwitchName>, kSwitchCount> lower{};
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    for (std::size_t j = 0; j < kSwitchNames[i].size(); ++j) {
      const char c = kSwitchNames[i][j];
      lower[i][j] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return lower;
}

inline constexpr auto kLowerCaseStorage = LowerCaseNames();

}  // namespace detail

// The same names in lower case ("sk", "pilot", ...), as the tool's arguments and JSON keys.
inline constexpr std::array<std::string_view, kSwitchCount> kSwitchKeys = [] {
  std::array<std::string_view, kSwitchCount> keys{};
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    keys[i] = std::string_view(detail::kLowerCaseStorage[i].data(), kSwitchNames[i].size());
  }
  return keys;
}();

}  // namespace kt::common

#endif  // KT_COMMON_SWITCH_NAMES_H
