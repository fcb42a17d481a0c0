// The 9600-baud line behind a port.
//
// A write may be done before the line has sent its bytes: a network port's write is
// done once the network stack has them, and a pseudo-terminal (or a converter with a
// deep buffer) takes them as fast as they come. The line still needs 10 bits a
// character at 9600 baud, and a reply can only begin after that. So the port keeps
// the time at which the line will have sent what was written, and a read's deadline
// counts from then: every reply byte gets its full time-out after the bytes before it
// have left the line. Where writes wait for the transmitter, the clock runs with the
// line and moves no deadline. A byte that comes back shows that the line has sent what
// went before it, so the clock never runs ahead of a peer that answers faster than the
// line's own speed would allow.
#pragma once

#include <chrono>
#include <cstddef>

#include "transport.h"

namespace kt {

// One character on a 9600-baud line with a start bit, 8 data bits and a stop bit.
inline constexpr auto kCharacterTime = std::chrono::nanoseconds(1'000'000'000LL * 10 / 9600);

class LineClock {
 public:
  // Counts `bytes` handed to the line at `now`: they follow what is still on the line.
  void Count(std::size_t bytes, Clock::time_point now);

  // A byte arrived at `now`: the line has sent everything counted before.
  void Arrived(Clock::time_point now);

  // `deadline`, moved later by the line time still to run at `now`.
  Clock::time_point Extend(Clock::time_point deadline, Clock::time_point now) const;

 private:
  Clock::time_point freeAt_{};  // when the line will have sent everything counted
};

}  // namespace kt
