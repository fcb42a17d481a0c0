// A sine oscillator of a rational frequency (numerator / denominator Hz) as a rotating
// unit vector, set to its exact phase at any sample so that rounding cannot build up.
#ifndef MPX_SRC_OSCILLATOR_H
#define MPX_SRC_OSCILLATOR_H

#include <cmath>
#include <cstdint>
#include <numbers>

namespace mpx {

class Oscillator {
 public:
  Oscillator(std::uint64_t numerator, std::uint64_t denominator, int rate, double lead = 0)
      : numerator_(numerator),
        period_(denominator * static_cast<std::uint64_t>(rate)),
        lead_(lead) {
    const double step =
        2.0 * std::numbers::pi * static_cast<double>(numerator_) / static_cast<double>(period_);
    stepCos_ = std::cos(step);
    stepSin_ = std::sin(step);
  }

  // Sets the phase to that of sample `n`: 2 pi f n / rate + lead.
  void Start(std::uint64_t n) {
    const std::uint64_t cycles = (n % period_) * numerator_ % period_;
    const double angle =
        2.0 * std::numbers::pi * static_cast<double>(cycles) / static_cast<double>(period_) + lead_;
    cos_ = std::cos(angle);
    sin_ = std::sin(angle);
  }
  void Step() {
    const double c = cos_ * stepCos_ - sin_ * stepSin_;
    sin_ = cos_ * stepSin_ + sin_ * stepCos_;
    cos_ = c;
  }
  [[nodiscard]] double Sin() const { return sin_; }
  [[nodiscard]] double Cos() const { return cos_; }

 private:
  std::uint64_t numerator_;
  std::uint64_t period_;  // denominator x rate
  double lead_;
  double stepCos_ = 1;
  double stepSin_ = 0;
  double cos_ = 1;
  double sin_ = 0;
};

}  // namespace mpx

#endif  // MPX_SRC_OSCILLATOR_H
