#include "line_clock.h"

#include <algorithm>
#include <chrono>

namespace kt {
namespace {

// One character on a 9600-baud line with a start bit, 8 data bits and a stop bit.
constexpr auto kCharacterTime = std::chrono::nanoseconds(1'000'000'000LL * 10 / 9600);

}  // namespace

void LineClock::Count(std::size_t bytes, Clock::time_point now) {
  freeAt_ = std::max(freeAt_, now) + std::chrono::duration_cast<Clock::duration>(
                                         kCharacterTime * static_cast<long long>(bytes));
}

Clock::time_point LineClock::Extend(Clock::time_point deadline, Clock::time_point now) const {
  return freeAt_ > now ? deadline + (freeAt_ - now) : deadline;
}

}  // namespace kt
