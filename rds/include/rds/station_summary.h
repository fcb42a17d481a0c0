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
#include "rds/group_encoders.h"
#include "rds/long_texts.h"
#include "rds/open_data.h"
#include "rds/rt_plus.h"
#include "rds/tmc.h"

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
  std::vector<std::array<std::uint8_t, 2>> mapped;  // tuned and mapped AF codes, each pair once
  std::optional<Linkage> linkage;
  std::optional<ProgrammeItem> pin;
  bool switched = false;  // a 14B group came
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
  std::optional<ProgrammeItem> pin;  // of 1A, when not 0
  // The applications announced in 3A, by AID, as last announced; which group type carries
  // which application.
  std::map<std::uint16_t, OdaAnnouncement> applications;
  OdaDirectory application_groups;
  // RT+: the flags of the last group and the tags since the item toggle last flipped, each
  // once, dummy tags left out.
  std::optional<bool> rt_plus_toggle;
  std::optional<bool> rt_plus_running;
  std::vector<RtPlusTag> rt_plus_tags;
  SegmentedText<kErtBytes> ert;
  SegmentedText<kLongPsBytes> long_ps;
  std::optional<TmcSystem> tmc_system;  // once a 3A group of TMC has come
  TmcCollector tmc;
  std::array<long long, 32> counts{};  // by type * 2 + (version B ? 1 : 0)

  void Add(const DecodedGroup& decoded);

 private:
  void Take(const DecodedGroup& g);
};

// The radiotext as received: up to the carriage return, or all of it; a position that did not
// arrive reads as a blank, blanks after the last received position are dropped.
std::string RadiotextCodes(const StationSummary& summary);
// Whether every position up to the carriage return (or the end) arrived.
bool RadiotextComplete(const StationSummary& summary);

// The bytes of a long PS or eRT up to its carriage return, or all of them; positions that
// did not arrive read as blanks, blanks after the last received position are dropped.
template <std::size_t N>
std::string BytesUpToReturn(const SegmentedText<N>& text) {
  std::string bytes;
  std::size_t last = 0;
  for (std::size_t i = 0; i < N; ++i) {
    if (text.received[i] && text.codes[i] == kLongTextReturn) {
      break;
    }
    bytes.push_back(text.received[i] ? static_cast<char>(text.codes[i]) : ' ');
    if (text.received[i]) {
      last = i + 1;
    }
  }
  bytes.resize(last);
  return bytes;
}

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
