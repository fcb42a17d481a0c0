/*
 * Turns a port number into a device name, reading the environment anew on each call, so a changed
 * variable counts from the next call. The port's range is not checked here.
 */
#include "kt_common/port_device.h"

#include <cstdlib>

namespace kt::common {

std::string PortVariable(int port) {
  return "KT47200M_COM" + std::to_string(port);
}

std::optional<std::string> ConfiguredDevice(int port) {
  const char* configured = std::getenv(PortVariable(port).c_str());
  if (configured == nullptr || *configured == '\0') {
    return std::nullopt;
  }
  return std::string(configured);
}

std::string DefaultDevice(int port) {
#if defined(_WIN32)
  return "\\\\.\\COM" + std::to_string(port);
#else
  // These devices count from 0: port 1 is /dev/ttyS0.
  return "/dev/ttyS" + std::to_string(port - 1);
#endif
}

std::string PortDevice(int port) {
  return ConfiguredDevice(port).value_or(DefaultDevice(port));
}

}  // namespace kt::common
