#include "state.h"

#include "protocol.h"

namespace kt {

LibraryState& State() {
  static constinit LibraryState state;
  return state;
}

void SetUnknown(sKT_state& state) {
  state.prog = -1;
  state.freqA = -1.0;
  state.freqB = -1.0;
  state.freq = -1;
  for (const protocol::SignalSwitch& s : protocol::kSignalSwitches) {
    state.*(s.field) = -1;
  }
}

void ResetCache(LibraryState& state) {
  SetUnknown(state.cache);
  ClearProgList(state.directory);
}

void ClearProgList(Directory& directory) {
  for (sKT_ProgSlot& record : directory.records) {
    record.name[0] = '\0';
    record.slot = -1;
    record.bytes = -1;
    record.groups = -1;
    record.times = -1;
    record.next = -1;
  }
  directory.valid = false;
  directory.entryCount = -1;
  directory.freeMemory = -1;
}

}  // namespace kt
