#include "device_report.h"

#include <string>
#include <vector>

#include "messages.h"
#include "seq/seq_messages.h"

namespace cli {

namespace {

// A field of the USB facts; null when the device is not on USB or the adapter gives none.
nlohmann::ordered_json OrNull(const std::optional<UsbFacts>& usb, std::string UsbFacts::*field) {
  if (!usb || ((*usb).*field).empty()) {
    return nullptr;
  }
  return (*usb).*field;
}

}  // namespace

nlohmann::ordered_json DeviceJson(const SerialDevice& device) {
  return {
      {"device", device.path},
      {"by_id", device.by_id},
      {"vendor_id", OrNull(device.usb, &UsbFacts::vendor_id)},
      {"product_id", OrNull(device.usb, &UsbFacts::product_id)},
      {"serial", OrNull(device.usb, &UsbFacts::serial)},
      {"product", OrNull(device.usb, &UsbFacts::product)},
      {"in_use", device.lock_holder.has_value()},
      {"in_use_by",
       device.lock_holder.value_or(0) > 0 ? nlohmann::ordered_json(*device.lock_holder) : nullptr}};
}

// "USB 0403:6001, FT232R USB UART, serial number A1B2C3, in use by process 1234"; empty for
// a device of which nothing more is known. Text from sysfs is the adapter's own: it is shown
// as input is, so that nothing of it reaches the terminal as a command.
std::string DeviceDetails(const SerialDevice& device, Language language) {
  std::vector<std::string> parts;
  if (device.usb) {
    parts.push_back(
        Fill(Text(language, Msg::kUsbIds), {ShownInput(language, device.usb->vendor_id),
                                            ShownInput(language, device.usb->product_id)}));
    if (!device.usb->product.empty()) {
      parts.push_back(ShownInput(language, device.usb->product));
    }
    if (!device.usb->serial.empty()) {
      parts.push_back(
          Fill(Text(language, Msg::kUsbSerial), {ShownInput(language, device.usb->serial)}));
    }
  }
  if (device.lock_holder) {
    parts.push_back(*device.lock_holder > 0
                        ? Fill(Text(language, Msg::kInUseBy), {std::to_string(*device.lock_holder)})
                        : std::string(Text(language, Msg::kInUse)));
  }
  std::string details;
  for (const auto& part : parts) {
    details.append(details.empty() ? "" : ", ").append(part);
  }
  return details;
}

}  // namespace cli
