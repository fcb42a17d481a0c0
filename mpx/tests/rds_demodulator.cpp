#include "rds_demodulator.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <numeric>

#include "block_code.h"

namespace mpx_test {

namespace {

using Complex = std::complex<double>;

constexpr double kBitRate = 1187.5;
constexpr int kBlockBits = 26;
constexpr int kGroupBits = 104;

// The signal moved down from 57 kHz and smoothed by two running means of one 19 kHz period
// each, which null every multiple of 19 kHz (pilot, stereo carrier, twice the subcarrier):
// one sample at a time, so that long signals need no copy.
class MixDown {
 public:
  explicit MixDown(int rate)
      : length_(static_cast<std::size_t>(std::lround(rate / 19000.0))),
        first_(length_),
        second_(length_) {
    const std::size_t period = static_cast<std::size_t>(rate) / std::gcd(rate, 57000);
    for (std::size_t n = 0; n < period; ++n) {
      const auto cycles = static_cast<double>(n * 57000U % static_cast<std::size_t>(rate));
      local_.push_back(std::polar(1.0, -2.0 * std::numbers::pi * cycles / rate));
    }
  }

  Complex Next(float x) {
    const Complex mixed = static_cast<double>(x) * local_[n_ % local_.size()];
    const std::size_t slot = n_ % length_;
    firstSum_ += mixed - first_[slot];
    first_[slot] = mixed;
    const Complex once = firstSum_ / static_cast<double>(length_);
    secondSum_ += once - second_[slot];
    second_[slot] = once;
    ++n_;
    return secondSum_ / static_cast<double>(length_);
  }
  // Two means of (length - 1) / 2 samples' delay each.
  [[nodiscard]] int Delay() const { return static_cast<int>(length_) - 1; }

 private:
  std::size_t length_;
  std::vector<Complex> local_;
  std::vector<Complex> first_;
  std::vector<Complex> second_;
  Complex firstSum_ = 0;
  Complex secondSum_ = 0;
  std::size_t n_ = 0;
};

// Where sample n falls for the symbols starting at `timing`: its bit, and +1 in the first
// half, -1 in the second; nothing before the first symbol.
struct SymbolClock {
  double timing;
  double bit;

  [[nodiscard]] bool Locate(std::size_t n, std::size_t& index, double& sign) const {
    const double t = (static_cast<double>(n) + 0.5 - timing) / bit;
    if (t < 0) {
      return false;
    }
    index = static_cast<std::size_t>(t);
    sign = t - static_cast<double>(index) < 0.5 ? 1.0 : -1.0;
    return true;
  }
};

// The biphase symbols (first half less second) of `count` bits from `timing` on.
std::vector<Complex> Symbols(std::span<const float> x, int rate, const SymbolClock& clock,
                             std::size_t count) {
  std::vector<Complex> symbols(count);
  MixDown mix(rate);
  for (std::size_t n = 0; n < x.size(); ++n) {
    const Complex v = mix.Next(x[n]);
    std::size_t index = 0;
    double sign = 0;
    if (clock.Locate(n, index, sign)) {
      if (index >= count) {
        break;
      }
      symbols[index] += sign * v;
    }
  }
  return symbols;
}

// The start within a bit at which the symbols carry the most energy, over the whole
// signal (so that silence before the first group does not matter): the symbol ending at each
// sample, first half less second half, from running half-bit sums; its energy added up by
// the sample's place within a bit.
double FindTiming(std::span<const float> x, int rate, double bit) {
  const auto half = static_cast<std::size_t>(std::lround(bit / 2));
  const auto places = static_cast<std::size_t>(std::ceil(bit));
  std::vector<double> energy(places);
  std::vector<Complex> recent(2 * half);  // the last two half bits
  Complex second = 0;                     // sum of the last half bit
  Complex first = 0;                      // sum of the half bit before it
  MixDown mix(rate);
  for (std::size_t n = 0; n < x.size(); ++n) {
    const Complex v = mix.Next(x[n]);
    const std::size_t slot = n % (2 * half);
    const Complex leaving = recent[slot];                      // sample n - 2 half
    const Complex crossing = recent[(n + half) % (2 * half)];  // sample n - half
    second += v - crossing;
    first += crossing - leaving;
    recent[slot] = v;
    if (n + 1 >= 2 * half) {
      // The symbol [n + 1 - 2 half, n + 1) starts at that sample's place in its bit.
      const double start = static_cast<double>(n + 1 - 2 * half);
      const auto place = static_cast<std::size_t>(std::fmod(start, bit)) % places;
      energy[place] += std::norm(first - second);
    }
  }
  return static_cast<double>(std::max_element(energy.begin(), energy.end()) - energy.begin());
}

std::uint32_t Word(const std::vector<std::uint8_t>& bits, std::size_t at) {
  std::uint32_t word = 0;
  for (int i = 0; i < kBlockBits; ++i) {
    word = (word << 1U) | bits[at + static_cast<std::size_t>(i)];
  }
  return word;
}

bool BlockChecks(std::uint32_t word, std::uint16_t offset) {
  const auto info = static_cast<std::uint16_t>(word >> 10U);
  return (word & 0x3FFU) == rds_test::CheckWord(info, offset);
}

bool BlockChecksAt(const std::vector<std::uint8_t>& bits, std::size_t at, int position) {
  const std::uint32_t word = Word(bits, at);
  switch (position) {
    case 0:
      return BlockChecks(word, rds_test::kOffsetA);
    case 1:
      return BlockChecks(word, rds_test::kOffsetB);
    case 2:
      return BlockChecks(word, rds_test::kOffsetC) || BlockChecks(word, rds_test::kOffsetCPrime);
    default:
      return BlockChecks(word, rds_test::kOffsetD);
  }
}

}  // namespace

Demodulated DemodulateRds(std::span<const float> samples, int rate) {
  Demodulated d;
  const double bit = rate / kBitRate;
  d.samples_per_group = bit * kGroupBits;
  const double usable = static_cast<double>(samples.size()) - 2 * bit;
  if (usable < bit * 2 * kGroupBits) {
    return d;
  }
  const auto bits = static_cast<std::size_t>(usable / bit);
  const double timing = FindTiming(samples, rate, bit);
  const std::vector<Complex> symbols = Symbols(samples, rate, SymbolClock{timing, bit}, bits);
  // The carrier's phase: the axis along which the symbols lie.
  Complex squares = 0;
  for (const Complex& s : symbols) {
    squares += s * s;
  }
  const double phase = std::arg(squares) / 2;
  std::vector<double> values(bits);
  double strength = 0;
  for (std::size_t k = 0; k < bits; ++k) {
    values[k] = (symbols[k] * std::polar(1.0, -phase)).real() / (bit / 2);
    strength += std::abs(values[k]);
  }
  strength /= static_cast<double>(bits);
  d.symbol_strength = strength;
  for (const double v : values) {
    d.symbol_spread = std::max(d.symbol_spread, std::abs(std::abs(v) - strength) / strength);
  }
  // Mixing with e^{-jwt} leaves a carrier cos(wt + p) as e^{jp} / 2.
  d.carrier_phase = phase;

  // Biphase, then differential decoding.
  std::vector<std::uint8_t> data(bits);
  for (std::size_t k = 1; k < bits; ++k) {
    data[k] = static_cast<std::uint8_t>((values[k] > 0) != (values[k - 1] > 0));
  }
  // Block synchronisation: four blocks in a row that check.
  std::size_t sync = 0;
  for (std::size_t at = 1; at + kGroupBits <= bits; ++at) {
    bool all = true;
    for (int position = 0; position < 4 && all; ++position) {
      all = BlockChecksAt(data, at + static_cast<std::size_t>(position * kBlockBits), position);
    }
    if (all) {
      sync = at;
      d.synced = true;
      break;
    }
  }
  if (!d.synced) {
    return d;
  }
  d.first_group_sample = timing - MixDown(rate).Delay() + static_cast<double>(sync) * bit;
  for (std::size_t at = sync; at + kGroupBits <= bits; at += kGroupBits) {
    Bytes13 group{};
    for (int i = 0; i < kGroupBits; ++i) {
      group.at(static_cast<std::size_t>(i / 8)) |=
          static_cast<std::uint8_t>(data[at + static_cast<std::size_t>(i)] << (7 - i % 8));
    }
    for (int position = 0; position < 4; ++position) {
      if (!BlockChecksAt(data, at + static_cast<std::size_t>(position * kBlockBits), position)) {
        ++d.block_errors;
      }
    }
    d.groups.push_back(group);
  }
  return d;
}

int FirstGroupIndex(const Demodulated& d, std::size_t sequenceGroups) {
  const auto index = std::lround(d.first_group_sample / d.samples_per_group);
  return static_cast<int>(index % static_cast<long>(sequenceGroups));
}

}  // namespace mpx_test
