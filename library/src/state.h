// The library's one process-wide state: connection, status cache, slot directory.
#pragma once

#include "rds_kt47200m.h"
#include "serial_port.h"

namespace kt {

// Room for 63 entries and the terminating record.
constexpr int kDirectoryRecords = 64;
constexpr int kMaxEntries = 63;

struct LibraryState {
  int openPort = -1;  // 1 to 8, or -1 when no port is open
  SerialPort port;
  sKT_state cache{};                            // last reported status
  sKT_ProgSlot directory[kDirectoryRecords]{};  // last listing, in the generator's order
  int entryCount = -1;                          // entries of the last listing; -1 none
  int freeMemory = -1;                          // bytes; -1 unknown
  bool directoryValid = false;                  // directory reflects the generator
  int language = KT_LANG_ENGLISH;               // 1 English, anything else German
};

LibraryState& State();

inline bool PortIsOpen() {
  return State().openPort > 0;
}

// Sets the status cache to unknown and clears the slot directory.
void ResetCache();

// Clears every directory record and its bookkeeping; marks the directory not valid.
void ClearProgList();

// Sets every field of `state` to unknown.
void SetUnknown(sKT_state& state);

}  // namespace kt
