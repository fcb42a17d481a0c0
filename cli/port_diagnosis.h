// The ports' devices, and why a device could not be opened, from the errno that the
// library's failed open left.
#ifndef CLI_PORT_DIAGNOSIS_H
#define CLI_PORT_DIAGNOSIS_H

#include <optional>
#include <string>

#include "language.h"

namespace cli {

// The environment variable that names the device of port `port` (1 to 8): KT47200M_COM<port>.
std::string PortVariable(int port);

// The device that variable names, if it is set and not empty.
std::optional<std::string> ConfiguredDevice(int port);

// The device port `port` (1 to 8) opens now: the configured device, or /dev/ttyS<port-1>.
std::string DeviceOfPort(int port);

// A short reason, in `language`, why `device` could not be opened as the generator's line,
// from the `error` (errno) that the failed open left: permission denied, no such device,
// busy, not a serial device, line settings refused, or the system's own text.
std::string DiagnoseDevice(const std::string& device, int error, Language language);

}  // namespace cli

#endif  // CLI_PORT_DIAGNOSIS_H
