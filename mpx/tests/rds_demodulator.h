// An RDS receiver for the tests, written from the modulation's definition, not from the
// renderer: 57 kHz mixing, low-pass, symbol timing by the biphase symbols' energy, the
// carrier's phase from the symbols themselves, biphase and differential decoding, block
// synchronisation with the check words.
#ifndef MPX_TESTS_RDS_DEMODULATOR_H
#define MPX_TESTS_RDS_DEMODULATOR_H

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace mpx_test {

using Bytes13 = std::array<std::uint8_t, 13>;

struct Demodulated {
  std::vector<Bytes13> groups;  // in order, from the first group in sync
  int block_errors = 0;         // blocks after sync whose check word is wrong
  bool synced = false;
  // The sample at which the first group's first bit starts (filter delay removed).
  double first_group_sample = 0;
  double samples_per_group = 0;
  // The subcarrier's phase at sample 0 against cos(2 pi 57 kHz t), radians, modulo pi
  // (biphase data cannot tell a carrier from its inverse).
  double carrier_phase = 0;
  // The symbols' mean magnitude: 0 when the subcarrier is silent.
  double symbol_strength = 0;
  double symbol_spread = 0;  // the symbols' worst relative distance from +-mean
};

Demodulated DemodulateRds(std::span<const float> samples, int rate);

// The index in `sequence` (whole groups) of the group the demodulator found first, from its
// time: groups go on air one after the other from sample 0.
int FirstGroupIndex(const Demodulated& d, std::size_t sequenceGroups);

}  // namespace mpx_test

#endif  // MPX_TESTS_RDS_DEMODULATOR_H
