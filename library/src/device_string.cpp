#include "device_string.h"

#include <arpa/inet.h>

#include <array>
#include <cctype>

namespace kt {
namespace {

constexpr std::string_view kSchemeSeparator = "://";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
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

// Decimal 1 to 65535, no sign, no leading zero.
bool IsPortNumber(std::string_view text) {
  if (text.empty() || text.size() > 5 || text[0] == '0') {
    return false;
  }
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
    value = value * 10 + (c - '0');
  }
  return value <= 65535;
}

bool IsHostName(std::string_view text) {
  if (text.empty() || text.size() > 253 || text.front() == '.' || text.front() == '-') {
    return false;
  }
  for (const char c : text) {
    const bool ok =
        std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_';
    if (!ok) {
      return false;
    }
  }
  return true;
}

// An IPv6 address as inet_pton reads it, optionally followed by %zone.
bool IsIpv6Literal(std::string_view text) {
  const std::size_t percent = text.find('%');
  const std::string_view address = text.substr(0, percent);
  if (percent != std::string_view::npos) {
    const std::string_view zone = text.substr(percent + 1);
    if (zone.empty() || !IsHostName(zone)) {
      return false;
    }
  }
  std::array<unsigned char, 16> bytes{};
  return inet_pton(AF_INET6, std::string(address).c_str(), bytes.data()) == 1;
}

// HOST:PORT after the scheme.
bool ParseEndpoint(std::string_view text, DeviceString& out) {
  std::string_view host;
  std::string_view rest;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) {
      return false;
    }
    host = text.substr(1, close - 1);
    if (!IsIpv6Literal(host)) {
      return false;
    }
    rest = text.substr(close + 1);
  } else {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
      return false;
    }
    host = text.substr(0, colon);
    if (!IsHostName(host)) {
      return false;  // also a bare IPv6 address: its colons are not allowed here
    }
    rest = text.substr(colon);
  }
  if (rest.empty() || rest.front() != ':' || !IsPortNumber(rest.substr(1))) {
    return false;
  }
  out.host = std::string(host);
  out.port = std::string(rest.substr(1));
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
  if (!ParseEndpoint(text.substr(separator + kSchemeSeparator.size()), device)) {
    return std::nullopt;
  }
  return device;
}

}  // namespace kt
