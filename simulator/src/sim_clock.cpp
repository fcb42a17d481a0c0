/*
 * Simulated seconds: real time since construction times a fixed speed, plus the jumps made through
 * advance().
 */
#include "kt47200m_sim/sim_clock.h"

#include <cmath>
#include <stdexcept>

namespace ktsim {

SimClock::SimClock(double speed) : speed_(speed), start_(std::chrono::steady_clock::now()) {
  if (!std::isfinite(speed) || speed < 0.0 || speed > kMaxSpeed) {
    throw std::invalid_argument("clock speed must lie between 0 and 1000000");
  }
}

double SimClock::now() const {
  const std::chrono::duration<double> real = std::chrono::steady_clock::now() - start_;
  return real.count() * speed_ + advanced_.load();
}

void SimClock::advance(double seconds) {
  // Written as a negation so that NaN is turned away too.
  if (!(seconds > 0.0)) {
    return;
  }
  double before = advanced_.load();
  // A failed exchange reloads before, so concurrent advances add up.
  while (!advanced_.compare_exchange_weak(before, before + seconds)) {
  }
}

}  // namespace ktsim
