// The clock of one direction of a 9600-baud 8N1 line: one character every 1/960 s.
#ifndef KT47200M_SIM_LINE_PACER_H
#define KT47200M_SIM_LINE_PACER_H

#include <algorithm>
#include <chrono>

namespace ktsim {

class LinePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // 10 bits (start, 8 data, stop) at 9600 baud.
  static constexpr auto kCharacterTime = std::chrono::nanoseconds(1'000'000'000 / 960);
  // After a pause this long the line counts as idle: the next character starts at once
  // instead of making up for the pause.
  static constexpr auto kIdleGap = std::chrono::milliseconds(20);

  bool ready(Clock::time_point now) const { return now >= next_; }

  // Whole milliseconds to wait, rounded up, before the next character may pass.
  int millisecondsUntilReady(Clock::time_point now) const {
    if (ready(now)) {
      return 0;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next_ - now);
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 1));
  }

  // One character passed at `now`. Keeps to the schedule when the caller woke a little
  // late, so the long-run rate stays 960 characters per second.
  void passed(Clock::time_point now) {
    if (now - next_ > kIdleGap) {
      next_ = now;
    }
    next_ += kCharacterTime;
  }

 private:
  Clock::time_point next_{};
};

}  // namespace ktsim

#endif  // KT47200M_SIM_LINE_PACER_H
