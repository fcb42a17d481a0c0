// Which transport serves a device string: the one place that decides it.
#include "transport.h"

namespace kt {

const Transport& TransportFor(const char* /*device*/) {
  return kTtyTransport;  // every device string is a terminal path so far
}

}  // namespace kt
