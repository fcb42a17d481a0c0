// Which transport serves a device string: the one place that decides it, and the
// one that knows the platform.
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

const char* TransportKind(const std::string& /*device*/) {
  return "communications port";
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

const char* TransportKind(const std::string& device) {
  const auto parsed = ParseDeviceString(device);
  if (!parsed) {
    return "no device";
  }
  switch (parsed->kind) {
    case DeviceString::Kind::kTcp:
      return "tcp";
    case DeviceString::Kind::kRfc2217:
      return "rfc2217";
    case DeviceString::Kind::kPath:
      break;
  }
  return "terminal";
}

#endif

}  // namespace kt
