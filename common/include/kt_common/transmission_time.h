// How long a stored program is on air.
#ifndef KT_COMMON_TRANSMISSION_TIME_H
#define KT_COMMON_TRANSMISSION_TIME_H

#include <cstdint>

namespace kt::common {

// RDS sends 1187.5 bits a second.
inline constexpr double kRdsBitsPerSecond = 1187.5;

// The bits a slot of `bytes` bytes sends when it is transmitted `times` times; a slot that
// repeats endlessly (times 0) counts one pass.
constexpr std::int64_t SlotTransmissionBits(std::int64_t bytes, int times) {
  constexpr std::int64_t kBitsPerByte = 8;
  const std::int64_t pass = bytes * kBitsPerByte;
  return times > 0 ? pass * times : pass;
}

// The seconds that `bits` take on air.
constexpr double TransmissionSeconds(std::int64_t bits) {
  return static_cast<double>(bits) / kRdsBitsPerSecond;
}

// The seconds a slot of `bytes` bytes takes when it is transmitted `times` times; one pass
// when it repeats endlessly.
constexpr double SlotTransmissionSeconds(std::int64_t bytes, int times) {
  return TransmissionSeconds(SlotTransmissionBits(bytes, times));
}

}  // namespace kt::common

#endif  // KT_COMMON_TRANSMISSION_TIME_H
