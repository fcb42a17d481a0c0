// The characters on one direction of a 9600-baud 8N1 line: one character every 1/960 s.
//
// Each character is scheduled when it is handed to the line: it starts when the line is
// free, but never before it was handed over, and has passed one character time later.
// Times are kept as absolute points, so a server that wakes a little late delivers
// late characters at once and the rate stays exact; a line that was idle gives no credit
// for the time it was unused.
#ifndef KT47200M_SIM_PACED_QUEUE_H
#define KT47200M_SIM_PACED_QUEUE_H

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace ktsim {

class PacedQueue {
 public:
  using Clock = std::chrono::steady_clock;
  // 10 bits (start, 8 data, stop) at 9600 baud.
  static constexpr auto kCharacterTime = std::chrono::nanoseconds(1'000'000'000 / 960);

  // Hands `bytes` to the line at `handedOver`.
  void push(std::string_view bytes, Clock::time_point handedOver);

  std::size_t size() const { return bytes_.size() - sent_; }
  bool empty() const { return size() == 0; }

  // The characters that have passed the line by `now`, counted from the front.
  std::size_t passed(Clock::time_point now) const;
  // When the front character passes (only when not empty).
  Clock::time_point frontPasses() const { return runs_.front().firstPasses; }

  // The first `count` waiting characters.
  std::string_view front(std::size_t count) const;
  // Removes `count` characters from the front.
  void pop(std::size_t count);

  // Drops every waiting character and frees their memory; the line is free at once.
  void clear();
  // Schedules the waiting characters afresh as if handed over at `now` (after pacing was
  // switched on or off).
  void reschedule(Clock::time_point now);

 private:
  // Characters handed over back to back, with no idle time between them.
  struct Run {
    Clock::time_point firstPasses;
    std::size_t count;
  };

  std::string bytes_;
  std::size_t sent_ = 0;  // bytes_ before this offset are gone
  std::deque<Run> runs_;
  Clock::time_point lineFree_{};
};

}  // namespace ktsim

#endif  // KT47200M_SIM_PACED_QUEUE_H
