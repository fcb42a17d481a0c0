#include "line_clock.h"

#include <algorithm>
#include <chrono>

namespace kt {
namespace {

// One character on a 9600-baud line with a start bit, 8 data bits and a stop bit.
constexpr auto kCharacterTime = std::chrono::nanoseconds(1'000'000'000LL * 10 / 9600);

Clock::time_point LineFreeAt(const TransportLink& link) {
  const std::uint64_t ticks =
      (std::uint64_t{link.words[kLineClockWord]} << 32) | link.words[kLineClockWord + 1];
  return Clock::time_point(Clock::duration(static_cast<Clock::rep>(ticks)));
}

}  // namespace

void CountLineBytes(TransportLink& link, std::size_t lineBytes) {
  const Clock::time_point start = std::max(LineFreeAt(link), Clock::now());
  const Clock::time_point free = start + std::chrono::duration_cast<Clock::duration>(
                                             kCharacterTime * static_cast<long long>(lineBytes));
  const auto ticks = static_cast<std::uint64_t>(free.time_since_epoch().count());
  link.words[kLineClockWord] = static_cast<std::uint32_t>(ticks >> 32);
  link.words[kLineClockWord + 1] = static_cast<std::uint32_t>(ticks);
}

Clock::time_point AfterLineTime(const TransportLink& link, Clock::time_point deadline) {
  const Clock::duration left = LineFreeAt(link) - Clock::now();
  return left > Clock::duration::zero() ? deadline + left : deadline;
}

}  // namespace kt
