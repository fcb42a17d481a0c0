// Why a device could not be opened, learnt by trying to open it the way the library does.
#ifndef CLI_PORT_DIAGNOSIS_H
#define CLI_PORT_DIAGNOSIS_H

#include <string>

#include "language.h"

namespace cli {

// The device port `port` (1 to 8) opens now: KT47200M_COM<port>, or /dev/ttyS<port-1> when
// that is unset or empty.
std::string DeviceOfPort(int port);

// A short reason, in `language`, why `device` cannot be used as the generator's line:
// permission denied, no such device, busy, not a serial device, or the system's own text.
std::string DiagnoseDevice(const std::string& device, Language language);

}  // namespace cli

#endif  // CLI_PORT_DIAGNOSIS_H
