// What a session keeps of the generator besides the connection: the status cache and
// the slot directory, and how each is cleared.
#pragma once

#include "rds_kt47200m.h"

namespace kt {

// Room for 63 entries and the terminating record.
constexpr int kDirectoryRecords = 64;
constexpr int kMaxEntries = 63;

struct Directory {
  sKT_ProgSlot records[kDirectoryRecords]{};  // last listing, in the generator's order
  int entryCount = -1;                        // entries of the last listing; -1 none
  int freeMemory = -1;                        // bytes; -1 unknown
  bool valid = false;                         // reflects the generator
};

// A directory with every record cleared, no entries, free memory unknown, not valid.
constexpr Directory ClearedDirectory() {
  Directory directory;
  for (sKT_ProgSlot& record : directory.records) {
    record.name[0] = '\0';
    record.slot = -1;
    record.bytes = -1;
    record.groups = -1;
    record.times = -1;
    record.next = -1;
  }
  return directory;
}

// Clears every directory record and its bookkeeping; marks the directory not valid.
void ClearProgList(Directory& directory);

// Sets every field of `state` to unknown.
void SetUnknown(sKT_state& state);

// A status record with every field unknown.
constexpr sKT_state UnknownState() {
  sKT_state state{};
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
  return state;
}

}  // namespace kt
