// Which device a numbered port opens: the one rule that the library, the tool and the
// program follow.
#ifndef KT_COMMON_PORT_DEVICE_H
#define KT_COMMON_PORT_DEVICE_H

#include <optional>
#include <string>

namespace kt::common {

inline constexpr int kFirstPort = 1;
inline constexpr int kLastPort = 8;

// The environment variable that names the device of port `port`: KT47200M_COM<port>.
std::string PortVariable(int port);

// The device that variable names, when it is set and not empty.
std::optional<std::string> ConfiguredDevice(int port);

// The platform's own device of port `port`: /dev/ttyS<port-1>, on Windows the
// communications port \\.\COM<port>.
std::string DefaultDevice(int port);

// The device port `port` opens now: the configured one, else the platform's own.
std::string PortDevice(int port);

}  // namespace kt::common

#endif  // KT_COMMON_PORT_DEVICE_H
