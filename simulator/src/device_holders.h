// Who has a device open, as /proc shows it: the processes' open descriptors.
#ifndef KT47200M_SIM_DEVICE_HOLDERS_H
#define KT47200M_SIM_DEVICE_HOLDERS_H

#include <sys/types.h>

namespace ktsim {

// True when a descriptor of any process refers to the character device `device`, other
// than those whose open file has all of `ownFlags` among its status flags (O_APPEND, ...).
// Processes whose descriptors cannot be read (another user's, without privilege) are not
// seen.
bool heldElsewhere(dev_t device, int ownFlags);

}  // namespace ktsim

#endif  // KT47200M_SIM_DEVICE_HOLDERS_H
