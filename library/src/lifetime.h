// What the library does when it is loaded into a process, when the process
// starts a further thread and when the library is unloaded. The platform's
// loader hooks (lifetime_posix.cpp, lifetime_win32.cpp) call these.
#pragma once

namespace kt {

// No port open, English messages, status cache and slot directory cleared.
void OnLoad();

// A further thread of the host process started: the cache is cleared, an open
// port stays open.
void OnThreadStart();

// Closes the open port, if any.
void OnUnload();

}  // namespace kt
