// Where the simulated generator listens when it is served over TCP instead of on a
// pseudo-terminal.
#ifndef KT47200M_SIM_NETWORK_ENDPOINT_H
#define KT47200M_SIM_NETWORK_ENDPOINT_H

#include <optional>
#include <string>
#include <string_view>

#include "kt_common/host_port.h"

namespace ktsim {

enum class NetworkProtocol {
  Raw,      // the bytes of the line, nothing else
  Rfc2217,  // Telnet with the COM-PORT-OPTION (RFC 2217) on the server's side
};

struct NetworkEndpoint {
  // "HOST:PORT": an IPv4 address, an IPv6 address in brackets ("[::1]:5000") or a host
  // name; port 0 lets the system pick a free port.
  std::string address;
  NetworkProtocol protocol = NetworkProtocol::Raw;
};

// HOST (without brackets) and PORT (decimal, 0 to 65535).
using HostPort = kt::common::HostPort;

// Splits "HOST:PORT" or "[IPv6]:PORT" as device strings name a serial server, port 0
// allowed; nothing when the text is not of that form.
inline std::optional<HostPort> parseHostPort(std::string_view text) {
  return kt::common::ParseHostPort(text, kt::common::PortZero::kAllowed);
}

}  // namespace ktsim

#endif  // KT47200M_SIM_NETWORK_ENDPOINT_H
