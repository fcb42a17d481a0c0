// A transport that serves a fixed byte stream as the generator's replies, for the
// library harness: the harness's session opens every device through OpenFakeLine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "transport.h"

namespace kt::fuzz {

struct FakeLine {
  std::span<const std::uint8_t> replies;  // what the generator "sends", in order
  std::size_t chunk = 0;                  // most bytes one read delivers; 0 = no limit
  bool lostAtEnd = false;                 // after the last byte: connection lost, not silence
  unsigned failingWrite = 0;              // this write (1-based) fails; 0 = none
  bool failOpen = false;                  // opening fails
  bool failClose = false;                 // closing reports a failure
  // Counters the harness reads.
  unsigned writes = 0;
  bool open = false;
};

// The line that every port opened from now on talks to.
FakeLine& Line();

// Opens the fake line, whatever the device string.
TransportPtr OpenFakeLine(const std::string& device);

}  // namespace kt::fuzz
