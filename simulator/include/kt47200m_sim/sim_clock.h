// The simulated generator's clock: seconds since the clock was made, running at a chosen
// multiple of real time. A speed of 0 stops it, so that only advance() moves it: tests use
// that to look at a transmission at exact moments without waiting for them.
#ifndef KT47200M_SIM_SIM_CLOCK_H
#define KT47200M_SIM_SIM_CLOCK_H

#include <atomic>
#include <chrono>

namespace ktsim {

class SimClock {
 public:
  // Largest speed factor the simulator's command line takes.
  static constexpr double kMaxSpeed = 1e6;

  // Starts at 0 seconds. Throws std::invalid_argument for a speed below 0, above kMaxSpeed
  // or not a number.
  explicit SimClock(double speed = 1.0);

  // Simulated seconds since the clock was made: real seconds times the speed, plus every
  // advance(). Never goes back. Safe to call from any thread.
  [[nodiscard]] double now() const;

  // Moves the simulated time forward by `seconds` (0 or more; less is taken as 0).
  void advance(double seconds);

  [[nodiscard]] double speed() const { return speed_; }

 private:
  const double speed_;
  const std::chrono::steady_clock::time_point start_;
  std::atomic<double> advanced_{0.0};
};

}  // namespace ktsim

#endif  // KT47200M_SIM_SIM_CLOCK_H
