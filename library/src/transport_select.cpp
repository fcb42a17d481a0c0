// Which transport serves a device string, and which device a port number names
// by default: the one place that decides them, and the one that knows the
// platform.
#include <cstdio>

#include "transport.h"

namespace kt {

#if defined(_WIN32)

const Transport& TransportFor(const char* /*device*/) {
  return kWin32Transport;  // every device string is a communications port so far
}

std::string DefaultDevice(int port) {
  char name[32];
  std::snprintf(name, sizeof name, "\\\\.\\COM%d", port);
  return name;
}

#else

const Transport& TransportFor(const char* /*device*/) {
  return kTtyTransport;  // every device string is a terminal path so far
}

std::string DefaultDevice(int port) {
  char name[32];
  std::snprintf(name, sizeof name, "/dev/ttyS%d", port - 1);
  return name;
}

#endif

}  // namespace kt
