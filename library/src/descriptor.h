// Small waits and clean-ups on POSIX descriptors, shared by the terminal and network code.
#pragma once

#include <chrono>

namespace kt {

// Waits until `fd` reports one of `events` (poll(2) flags) or `deadline` passes, going on
// after signals. 1 when it did (or reports a hang-up or an error), 0 when the deadline
// passed, -1 when poll failed (errno says why).
int WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline);

// Closes `fd` after a failure that errno describes, and leaves errno to that failure: what
// the close reports does not matter then.
void CloseKeepingErrno(int fd);

}  // namespace kt
