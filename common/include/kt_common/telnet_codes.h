// The Telnet codes that both ends of an rfc2217:// port speak: the commands and options
// of Telnet and the client commands of its COM-PORT-OPTION. The library is the client,
// the simulator the server.
#ifndef KT_COMMON_TELNET_CODES_H
#define KT_COMMON_TELNET_CODES_H

namespace kt::common::telnet {

// Commands.
inline constexpr unsigned char kIac = 255;
inline constexpr unsigned char kDont = 254;
inline constexpr unsigned char kDo = 253;
inline constexpr unsigned char kWont = 252;
inline constexpr unsigned char kWill = 251;
inline constexpr unsigned char kSb = 250;
inline constexpr unsigned char kSe = 240;

// Options.
inline constexpr unsigned char kBinary = 0;
inline constexpr unsigned char kSuppressGoAhead = 3;
inline constexpr unsigned char kComPortOption = 44;

// Client commands of the COM-PORT-OPTION; a server's answer to one carries its code
// plus kServerCodeOffset.
inline constexpr unsigned char kSetBaudRate = 1;
inline constexpr unsigned char kSetDataSize = 2;
inline constexpr unsigned char kSetParity = 3;
inline constexpr unsigned char kSetStopSize = 4;
inline constexpr unsigned char kSetControl = 5;
inline constexpr unsigned char kServerCodeOffset = 100;

}  // namespace kt::common::telnet

#endif  // KT_COMMON_TELNET_CODES_H
