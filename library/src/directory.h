// The generator's program slot directory as the library keeps it.
#pragma once

#include "port.h"
#include "state.h"

namespace kt {

// Lists the directory with LIST on an open port. Returns 0, KT_ERR_WRITE or
// KT_ERR_NO_ANSWER (directory cleared).
int RefreshProgList(Port& port, Directory& directory);

// True when one of the entries of the last listing has `slot`.
bool HasEntry(const Directory& directory, int slot);

}  // namespace kt
