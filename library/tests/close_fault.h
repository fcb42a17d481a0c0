// A close() that fails for one device, injected at link time (-Wl,--wrap=close).
#pragma once

#include <string>

namespace close_fault {

// From now on close() of a descriptor of the device `path` releases the descriptor,
// as Linux does, but reports EIO. False when `path` cannot be looked at.
bool Arm(const std::string& path);

// close() works normally again.
void Disarm();

}  // namespace close_fault
