// The serial devices of this machine and the devices ports 1 to 8 open.
#ifndef CLI_PORT_SCAN_H
#define CLI_PORT_SCAN_H

#include <optional>
#include <string>
#include <vector>

#include "device_facts.h"

namespace cli {

struct SerialDevice {
  std::string path;                // e.g. /dev/ttyUSB0
  std::vector<std::string> by_id;  // /dev/serial/by-id names that lead to it, sorted
  std::optional<UsbFacts> usb;     // the USB adapter it belongs to
  // The process that holds the device's lock (0: one the lock table does not name);
  // nothing when the device is free.
  std::optional<int> lock_holder;
};

// USB serial adapters (ttyUSB*, ttyACM*), every device a /dev/serial/by-id name leads to,
// and the ttyS* ports that have a UART behind them (or that the user may not open, which
// cannot be told apart), with what sysfs and the lock table say of each. Sorted by path.
// `dev` is the device directory, `sys` the sysfs tree, `locks` the kernel's lock table.
std::vector<SerialDevice> ScanSerialDevices(const std::string& dev = "/dev",
                                            const std::string& sys = "/sys",
                                            const std::string& locks = "/proc/locks");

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
