// What a receiver would have gathered after a run of groups: the station's name, radiotext,
// AF list, clock, flags and the other networks it names. Only groups whose check words are all
// right are taken in.
#ifndef RDS_STATION_SUMMARY_H
#define RDS_STATION_SUMMARY_H

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rds/alternative_frequency.h"
#include "rds/clock_time.h"
#include "rds/group_decoder.h"

namespace rds {

// A text assembled from segments; positions that never arrived stay unset.
template <std::size_t N>
struct SegmentedText {
  std::array<std::uint8_t, N> codes{};
  std::array<bool, N> received{};

  void Put(unsigned position, const std::array<std::uint8_t, 4>& chars, unsigned count) {
    for (unsigned i = 0; i < count && position + i < N; ++i) {
      codes[position + i] = chars[i];
      received[position + i] = true;
    }
  }
  void Clear() { *this = SegmentedText{}; }
  [[nodiscard]] bool Any() const {
    for (const bool r : received) {
      if (r) {
        return true;
      }
    }
    return false;
  }
};

struct OtherNetwork {
  std::uint16_t pi = 0;
  SegmentedText<8> ps;
  AfListCollector af;
  std::optional<bool> tp;
  std::optional<bool> ta;
  std::optional<int> pty;
};

struct StationSummary {
  long long groups = 0;
  long long groups_with_errors = 0;
  std::vector<std::uint16_t> pis;  // each PI once, in the order of first arrival
  std::optional<bool> tp;
  std::optional<int> pty;
  std::optional<bool> ta;
  std::optional<bool> music;
  std::array<std::optional<bool>, 4> di{};  // d0 to d3
  SegmentedText<8> ps;
  SegmentedText<64> radiotext;
  std::optional<bool> radiotext_ab;
  bool radiotext_version_b = false;
  AfListCollector af;
  std::optional<ClockTime> clock;
  SegmentedText<8> ptyn;
  std::optional<int> ecc;
  std::optional<int> language;
  std::map<std::uint16_t, OtherNetwork> other_networks;
  std::array<long long, 32> counts{};  // by type * 2 + (version B ? 1 : 0)

  void Add(const DecodedGroup& group);
};

// The radiotext as received: up to the carriage return, or all of it; a position that did not
// arrive reads as a blank, blanks after the last received position are dropped.
std::string RadiotextCodes(const StationSummary& summary);
// Whether every position up to the carriage return (or the end) arrived.
bool RadiotextComplete(const StationSummary& summary);

// The 8 characters of a PS or PTYN; positions that did not arrive read as blanks.
template <std::size_t N>
std::string TextCodes(const SegmentedText<N>& text) {
  std::string codes;
  for (std::size_t i = 0; i < N; ++i) {
    codes.push_back(text.received[i] ? static_cast<char>(text.codes[i]) : ' ');
  }
  return codes;
}

}  // namespace rds

#endif  // RDS_STATION_SUMMARY_H
