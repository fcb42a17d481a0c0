// The 9600-baud line behind a port whose writes return before the line has sent
// their bytes.
//
// A write on a network port is done once the network stack has the bytes, and a
// pseudo-terminal (or a converter with a deep buffer) takes them as fast as they
// come; the line still needs 10 bits a character at 9600 baud, and a reply can only
// begin after that. So the transport keeps the time at which the line will have sent
// what it was given, and a read's deadline counts from then: every reply byte gets
// its full time-out after the bytes before it have left the line, as on a port whose
// writes wait for the transmitter. On such a port the clock runs with the line and
// moves no deadline.
#pragma once

#include <cstddef>
#include <cstdint>

#include "transport.h"

namespace kt {

// The clock is kept in the last two words of the link.
inline constexpr std::size_t kLineClockWord = 6;
static_assert(kLineClockWord + 2 <= sizeof(TransportLink::words) / sizeof(std::uint32_t));

// Counts `lineBytes` handed to the line now.
void CountLineBytes(TransportLink& link, std::size_t lineBytes);

// `deadline`, moved later by the line time still to run.
Clock::time_point AfterLineTime(const TransportLink& link, Clock::time_point deadline);

}  // namespace kt
