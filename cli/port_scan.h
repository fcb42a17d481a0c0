// The serial devices of this machine and the devices ports 1 to 8 open.
#ifndef CLI_PORT_SCAN_H
#define CLI_PORT_SCAN_H

#include <string>
#include <vector>

namespace cli {

struct SerialDevice {
  std::string path;                // e.g. /dev/ttyUSB0
  std::vector<std::string> by_id;  // /dev/serial/by-id names that lead to it, sorted
};

// USB serial adapters (ttyUSB*, ttyACM*), every device a /dev/serial/by-id name leads to,
// and the ttyS* ports that have a UART behind them (or that the user may not open, which
// cannot be told apart). Sorted by path. `dev` is the device directory.
std::vector<SerialDevice> ScanSerialDevices(const std::string& dev = "/dev");

enum class PortSource { kOption, kVariable, kDefault };

struct PortMapping {
  int port = 0;
  std::string device;
  PortSource source = PortSource::kDefault;
};

// Ports 1 to 8 as the library opens them now; `device_option` is -d's device, for port 1.
std::vector<PortMapping> CurrentPortMappings(const std::string& device_option);

}  // namespace cli

#endif  // CLI_PORT_SCAN_H
