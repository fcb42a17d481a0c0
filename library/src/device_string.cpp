/*
 * Sorts a device string into a local path or a network endpoint by what stands before the first
 * "://". ParseDeviceString lets IsScheme decide whether that prefix counts as a scheme, compares
 * it without regard to case and hands the rest to the shared host and port parser. The result
 * carries either a path or a host and port.
 */
#include "device_string.h"

#include <cctype>
#include <utility>

#include "kt_common/host_port.h"

namespace kt {
namespace {

constexpr std::string_view kSchemeSeparator = "://";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts are needed because std::tolower is undefined for negative char values other than
    // EOF.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// "tcp", "rfc2217", ...: a letter, then letters, digits, '+', '-', '.'.
bool IsScheme(std::string_view text) {
  if (text.empty() || std::isalpha(static_cast<unsigned char>(text[0])) == 0) {
    return false;
  }
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '+' && c != '-' && c != '.') {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<DeviceString> ParseDeviceString(std::string_view text) {
  DeviceString device;
  const std::size_t separator = text.find(kSchemeSeparator);
  if (separator == std::string_view::npos || !IsScheme(text.substr(0, separator))) {
    if (text.empty()) {
      return std::nullopt;
    }
    device.path = std::string(text);
    return device;
  }
  const std::string_view scheme = text.substr(0, separator);
  if (EqualsIgnoringCase(scheme, "tcp")) {
    device.kind = DeviceString::Kind::kTcp;
  } else if (EqualsIgnoringCase(scheme, "rfc2217")) {
    device.kind = DeviceString::Kind::kRfc2217;
  } else {
    return std::nullopt;
  }
  auto endpoint = common::ParseHostPort(text.substr(separator + kSchemeSeparator.size()),
                                        common::PortZero::kRefused);
  if (!endpoint) {
    return std::nullopt;
  }
  device.host = std::move(endpoint->host);
  device.port = std::move(endpoint->port);
  return device;
}

}  // namespace kt
