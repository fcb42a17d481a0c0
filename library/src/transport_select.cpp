// Which transport serves a device string, and which device a port number names
// by default: the one place that decides them, and the one that knows the
// platform.
#include <cstdio>
#include <cstdlib>

#include "transport.h"

#if !defined(_WIN32)
#include <cerrno>

#include "device_string.h"
#endif

namespace kt {

#if defined(_WIN32)

TransportPtr OpenTransport(const std::string& device) {
  return OpenWin32(device);  // every device string is a communications port so far
}

std::string DefaultDevice(int port) {
  char name[32];
  std::snprintf(name, sizeof name, "\\\\.\\COM%d", port);
  return name;
}

#else

TransportPtr OpenTransport(const std::string& device) {
  const auto parsed = ParseDeviceString(device);
  if (!parsed) {
    // It names no device (an unknown scheme, a malformed endpoint, nothing at all).
    errno = EINVAL;
    return nullptr;
  }
  switch (parsed->kind) {
    case DeviceString::Kind::kTcp:
      return OpenTcp(device);
    case DeviceString::Kind::kRfc2217:
      return OpenRfc2217(device);
    case DeviceString::Kind::kPath:
      break;
  }
  return OpenTty(device);
}

std::string DefaultDevice(int port) {
  char name[32];
  std::snprintf(name, sizeof name, "/dev/ttyS%d", port - 1);
  return name;
}

#endif

std::string DevicePath(int port) {
  char variable[32];
  std::snprintf(variable, sizeof variable, "KT47200M_COM%d", port);
  const char* configured = std::getenv(variable);
  if (configured != nullptr && configured[0] != '\0') {
    return configured;
  }
  return DefaultDevice(port);
}

}  // namespace kt
