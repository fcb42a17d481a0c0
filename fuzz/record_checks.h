// What the library's records may hold: the values a caller of the library relies on.
#pragma once

#include "fuzz_check.h"
#include "protocol.h"
#include "rds_kt47200m.h"

namespace kt::fuzz {

// A frequency is unknown (-1.0) or inside the carrier band.
inline bool KnownFrequency(double mhz) {
  return mhz == -1.0 || (mhz >= protocol::kMinMHz && mhz <= protocol::kMaxMHz);
}

// A switch field is on (1), off (0) or unknown (-1).
inline bool SwitchValue(int value) {
  return value >= -1 && value <= 1;
}

inline void CheckStateRecord(const sKT_state& state) {
  FUZZ_CHECK(KnownFrequency(state.freqA));
  FUZZ_CHECK(KnownFrequency(state.freqB));
  FUZZ_CHECK(SwitchValue(state.freq));
  for (const protocol::SignalSwitch& s : protocol::kSignalSwitches) {
    FUZZ_CHECK(SwitchValue(state.*(s.field)));
  }
}

}  // namespace kt::fuzz
