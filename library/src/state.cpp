#include "state.h"

namespace kt {

LibraryState& State() {
  static LibraryState state;
  return state;
}

void SetUnknown(sKT_state& state) {
  state.prog = -1;
  state.freqA = -1.0;
  state.freqB = -1.0;
  state.freq = -1;
  state.sk = -1;
  state.bk = -1;
  state.dk = -1;
  state.pilot = -1;
  state.stereo = -1;
  state.st1l = -1;
  state.st1r = -1;
  state.st2l = -1;
  state.st2r = -1;
}

void ResetCache() {
  SetUnknown(State().cache);
  ClearProgList();
}

void ClearProgList() {
  LibraryState& s = State();
  for (sKT_ProgSlot& record : s.directory) {
    record.name[0] = '\0';
    record.slot = -1;
    record.bytes = -1;
    record.groups = -1;
    record.times = -1;
    record.next = -1;
  }
  s.directoryValid = false;
  s.entryCount = -1;
  s.freeMemory = -1;
}

}  // namespace kt
