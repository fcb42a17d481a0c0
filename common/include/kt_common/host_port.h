// HOST:PORT, as network device strings name a serial server and as the simulator names
// the address it listens on.
#ifndef KT_COMMON_HOST_PORT_H
#define KT_COMMON_HOST_PORT_H

#include <optional>
#include <string>
#include <string_view>

namespace kt::common {

struct HostPort {
  std::string host;  // host name or address literal, without brackets
  std::string port;  // decimal, without leading zeros
  bool operator==(const HostPort&) const = default;
};

enum class PortZero {
  kRefused,  // a port to connect to: 1 to 65535
  kAllowed,  // a port to listen on: 0 lets the system pick a free one
};

// Reads HOST:PORT. HOST is a host name (letters, digits, '-', '.', '_', not beginning with
// '-' or '.', at most 253 characters), an IPv4 address or an IPv6 address in brackets
// ("[::1]", optionally with a zone, "[fe80::1%eth0]"); PORT is decimal 1 to 65535 (or 0 when
// `zero` allows it) without sign or leading zero. Anything else (a missing or bad port,
// something after the port, blanks, an IPv6 address without brackets) is nothing.
std::optional<HostPort> ParseHostPort(std::string_view text, PortZero zero);

}  // namespace kt::common

#endif  // KT_COMMON_HOST_PORT_H
