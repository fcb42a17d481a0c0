// What a port's device string names: a local device path or a network endpoint.
// Pure text work; nothing is opened or resolved here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kt {

struct DeviceString {
  enum class Kind {
    kPath,     // a local serial device, e.g. /dev/ttyUSB0
    kTcp,      // tcp://HOST:PORT: the line's bytes on a raw TCP connection
    kRfc2217,  // rfc2217://HOST:PORT: Telnet with the COM-PORT-OPTION
  };
  Kind kind = Kind::kPath;
  std::string path;  // kPath only
  std::string host;  // host name or address literal, without brackets
  std::string port;  // decimal 1 to 65535
};

// Reads a device string. A string that does not begin with a scheme and
// "://" is a path (it must not be empty). "tcp://" and "rfc2217://" (scheme in any case) must be
// followed by HOST:PORT (kt::common::ParseHostPort, port 1 to 65535) and nothing else. Anything
// else with "://" (another scheme, a malformed HOST:PORT) is rejected: nullopt.
std::optional<DeviceString> ParseDeviceString(std::string_view text);

}  // namespace kt
