// KT_Open and KT_Close, and the mapping of port numbers to devices.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rds_kt47200m.h"
#include "state.h"

namespace {

constexpr int kFirstPort = 1;
constexpr int kLastPort = 8;

// Port n is the device named by KT47200M_COM<n>, else the platform's own.
std::string DevicePath(int port) {
  char variable[32];
  std::snprintf(variable, sizeof variable, "KT47200M_COM%d", port);
  const char* configured = std::getenv(variable);
  if (configured != nullptr && configured[0] != '\0') {
    return configured;
  }
  return kt::DefaultDevicePath(port);
}

// The port is released (or was never opened): nothing is open afterwards.
int FailOpen() {
  kt::LibraryState& s = kt::State();
  s.openPort = -1;
  s.directoryValid = false;
  return KT_ERR_PORT;
}

}  // namespace

extern "C" KT_API int KT_Open(int port) {
  if (port < kFirstPort || port > kLastPort) {
    return KT_ERR_ARG;
  }
  kt::LibraryState& s = kt::State();
  if (port == s.openPort) {
    return KT_OK;
  }
  if (kt::PortIsOpen()) {
    if (!s.port.Close()) {
      return FailOpen();
    }
  }
  if (!s.port.Open(DevicePath(port).c_str())) {
    return FailOpen();
  }
  s.openPort = port;
  s.directoryValid = false;
  return KT_OK;
}

extern "C" KT_API int KT_Close() {
  kt::LibraryState& s = kt::State();
  if (!kt::PortIsOpen()) {
    return KT_ERR_PORT;
  }
  if (!s.port.Close()) {
    return KT_ERR_WRITE;
  }
  s.openPort = -1;
  s.directoryValid = false;
  return KT_OK;
}
