/*
 * Finds the machine's serial devices and tells which device each library port opens. The scan
 * gathers candidates from the device directory and from the by-id links into one map, then
 * completes each entry with USB facts and the lock holder; the port listing works apart from it
 * and shares no state with it. A directory that can't be opened adds no entries and is not
 * reported.
 */
#include "port_scan.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "port_diagnosis.h"

namespace cli {

namespace {

namespace fs = std::filesystem;

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// A ttyS* device node exists for every possible UART; only some have one behind them.
bool UartPresent(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the port from
  // becoming the program's controlling terminal.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A port that is forbidden or busy can't be questioned, so it counts as present; any other
    // failure, such as ENXIO, drops it.
    return errno == EACCES || errno == EPERM || errno == EBUSY;
  }
  serial_struct info{};
  const bool present = ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
  // Opened only to ask; nothing was written.
  static_cast<void>(::close(fd));
  return present;
}

}  // namespace

std::vector<SerialDevice> ScanSerialDevices(const std::string& dev, const std::string& sys,
                                            const std::string& locks) {
  // Keyed by path, so a device met in both loops gets one entry and the result comes out sorted.
  std::map<std::string, SerialDevice> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(dev), error)) {
    const std::string name = entry.path().filename().string();
    const std::string path = entry.path().string();
    if (StartsWith(name, "ttyUSB") || StartsWith(name, "ttyACM") ||
        (StartsWith(name, "ttyS") && UartPresent(path))) {
      found[path].path = path;
    }
  }
  const fs::path by_id = fs::path(dev) / "serial" / "by-id";
  for (const auto& entry : fs::directory_iterator(by_id, error)) {
    std::error_code resolve_error;
    const fs::path target = fs::canonical(entry.path(), resolve_error);
    if (resolve_error) {
      continue;  // a dangling name: its device is gone
    }
    // operator[] adds the device if the first loop did not; several names for one target pile up
    // in its by_id.
    SerialDevice& device = found[target.string()];
    device.path = target.string();
    device.by_id.push_back(entry.path().string());
  }
  const LockTable lock_table(locks);
  std::vector<SerialDevice> devices;
  for (auto& [path, device] : found) {
    std::sort(device.by_id.begin(), device.by_id.end());
    std::error_code resolve_error;
    // A name in the device directory may be a link; sysfs knows the terminal it leads to.
    const fs::path target = fs::canonical(fs::path(path), resolve_error);
    device.usb = UsbFactsOf((resolve_error ? fs::path(path) : target).filename().string(), sys);
    device.lock_holder = lock_table.HolderOf(path);
    devices.push_back(std::move(device));
  }
  return devices;
}

std::vector<PortMapping> CurrentPortMappings(const std::string& device_option) {
  std::vector<PortMapping> mappings;
  for (int port = kt::common::kFirstPort; port <= kt::common::kLastPort; ++port) {
    PortMapping mapping;
    mapping.port = port;
    mapping.device = PortDevice(port);
    // The option wins over a configured variable, and only for port 1; in the other cases the
    // device from PortDevice stands.
    if (port == 1 && !device_option.empty()) {
      mapping.device = device_option;
      mapping.source = PortSource::kOption;
    } else if (ConfiguredDevice(port).has_value()) {
      mapping.source = PortSource::kVariable;
    }
    mappings.push_back(mapping);
  }
  return mappings;
}

}  // namespace cli
