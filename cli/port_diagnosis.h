// Why a device could not be opened, learnt by trying to open it the way the library does.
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

// A short reason, in `language`, why `device` cannot be used as the generator's line:
// permission denied, no such device, busy, not a serial device, or the system's own text.
std::string DiagnoseDevice(const std::string& device, Language language);

}  // namespace cli

#endif  // CLI_PORT_DIAGNOSIS_H
