// The generator's program slot directory as the library keeps it.
#pragma once

namespace kt {

// Lists the directory with LIST. Returns 0, KT_ERR_PORT (nothing changed),
// KT_ERR_WRITE or KT_ERR_NO_ANSWER (directory cleared).
int RefreshProgList();

// Lists the directory when it is not valid. Returns 0 or RefreshProgList's result.
int EnsureProgList();

// True when one of the entries of the last listing has `slot`.
bool HasEntry(int slot);

}  // namespace kt
