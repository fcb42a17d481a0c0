#include "biphase_pulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mpx {

namespace {

// The impulses' places within their bit.
constexpr double kRise = 0.25;
constexpr double kFall = 0.75;

}  // namespace

// The inverse transform of cos(pi f / 4) over |f| < 2 (time in bits):
// h(u) = cos(4 pi u) / (8 pi (1/64 - u^2)), which is 2 at u = +-1/8.
double BiphasePulse::Impulse(double bits) {
  constexpr double kEighthSquared = 1.0 / 64.0;
  const double denominator = kEighthSquared - bits * bits;
  if (std::abs(denominator) < 1e-12) {
    return 2.0;
  }
  return std::cos(4.0 * std::numbers::pi * bits) / (8.0 * std::numbers::pi * denominator);
}

BiphasePulse::BiphasePulse(int reach) {
  const int span = 2 * reach + 1;
  const std::size_t points = static_cast<std::size_t>(span) * kResolution + 1;
  std::vector<double> symbol(points);
  for (std::size_t i = 0; i < points; ++i) {
    const double u = static_cast<double>(i) / kResolution - reach;
    symbol[i] = Impulse(u - kRise) - Impulse(u - kFall);
  }
  // The worst case over every pattern of bits: the sum of the magnitudes of the symbols
  // that overlap at one moment.
  double worst = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(kResolution); ++i) {
    double sum = 0;
    for (int j = 0; j < span; ++j) {
      sum += std::abs(symbol[i + static_cast<std::size_t>(j * kResolution)]);
    }
    worst = std::max(worst, sum);
  }
  table_.resize(points);
  std::transform(symbol.begin(), symbol.end(), table_.begin(),
                 [worst](double v) { return static_cast<float>(v / worst); });
}

}  // namespace mpx
