/*
 * Tracks in freeAt_ when the line falls idle: writes push it later, an arriving byte pulls it
 * back.
 */
#include "line_clock.h"

#include <algorithm>
#include <chrono>

namespace kt {

// On an idle line, 96 bytes set freeAt_ to about 100 ms after `now`.
void LineClock::Count(std::size_t bytes, Clock::time_point now) {
  freeAt_ = std::max(freeAt_, now) + std::chrono::duration_cast<Clock::duration>(
                                         kCharacterTime * static_cast<long long>(bytes));
}

void LineClock::Arrived(Clock::time_point now) {
  freeAt_ = std::min(freeAt_, now);
}

Clock::time_point LineClock::Extend(Clock::time_point deadline, Clock::time_point now) const {
  return freeAt_ > now ? deadline + (freeAt_ - now) : deadline;
}

}  // namespace kt
