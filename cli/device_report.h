// A serial device as `ports` shows it: as JSON and as the details of its line.
#ifndef CLI_DEVICE_REPORT_H
#define CLI_DEVICE_REPORT_H

#include <nlohmann/json.hpp>
#include <string>

#include "language.h"
#include "port_scan.h"

namespace cli {

// {"device", "by_id", "vendor_id", "product_id", "serial", "product", "in_use", "in_use_by"}:
// the USB fields null for a device not on USB (or an adapter that gives none), "in_use_by"
// null when the device is free or the lock table does not say which process holds it.
nlohmann::ordered_json DeviceJson(const SerialDevice& device);

// The same readably, in `language`.
std::string DeviceDetails(const SerialDevice& device, Language language);

}  // namespace cli

#endif  // CLI_DEVICE_REPORT_H
