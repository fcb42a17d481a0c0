// The ports' devices, and why a device could not be opened, from the errno that the
// library's failed open left.
#ifndef CLI_PORT_DIAGNOSIS_H
#define CLI_PORT_DIAGNOSIS_H

#include <string>

#include "kt_common/port_device.h"
#include "language.h"

namespace cli {

// Which device a port opens, as the library decides it.
using kt::common::ConfiguredDevice;
using kt::common::PortDevice;
using kt::common::PortVariable;

// A short reason, in `language`, why `device` could not be opened as the generator's line,
// from the `error` (errno) that the failed open left: permission denied, no such device,
// busy, not a serial device, line settings refused, or the system's own text.
std::string DiagnoseDevice(const std::string& device, int error, Language language);

}  // namespace cli

#endif  // CLI_PORT_DIAGNOSIS_H
