// The library's one process-wide state: connection, status cache, slot directory.
// Only the exported functions and the load and unload hooks reach it through
// State(); everything below them is handed what it works on.
#pragma once

#include <type_traits>

#include "port.h"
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

struct LibraryState {
  Port port;
  sKT_state cache{};  // last reported status
  Directory directory;
  int language = KT_LANG_ENGLISH;  // 1 English, anything else German
};

// The unload hook closes the port at process end, when the order in which static
// objects are destroyed is no longer ours to choose: the state must have no
// destructor that could run before the hook.
static_assert(std::is_trivially_destructible_v<LibraryState>,
              "the unload hook uses the state after static destructors may have run");

LibraryState& State();

// Sets the status cache to unknown and clears the slot directory.
void ResetCache(LibraryState& state);

// Clears every directory record and its bookkeeping; marks the directory not valid.
void ClearProgList(Directory& directory);

// Sets every field of `state` to unknown.
void SetUnknown(sKT_state& state);

}  // namespace kt
