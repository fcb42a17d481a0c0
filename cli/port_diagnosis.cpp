#include "port_diagnosis.h"

#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>

#include "device_string.h"
#include "messages.h"
#include "seq/seq_messages.h"

namespace cli {

namespace {

constexpr std::string_view kSchemeSeparator = "://";

// What is wrong with a HOST:PORT that the library refuses.
std::string EndpointFault(std::string_view endpoint, Language language) {
  if (endpoint.empty()) {
    return std::string(Text(language, Msg::kReasonNoPort));
  }
  // An IPv6 address in brackets holds colons of its own.
  const std::size_t bracket = endpoint.front() == '[' ? endpoint.find(']') : 0;
  const std::size_t colon = endpoint.rfind(':');
  if (bracket == std::string_view::npos) {
    return std::string(Text(language, Msg::kReasonBadEndpoint));
  }
  if (colon == std::string_view::npos || colon < bracket || colon + 1 == endpoint.size()) {
    return std::string(Text(language, Msg::kReasonNoPort));
  }
  const std::string_view port = endpoint.substr(colon + 1);
  long number = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  if (error == std::errc::result_out_of_range ||
      (error == std::errc() && end == port.data() + port.size() && port.front() != '-' &&
       (number < 1 || number > 65535))) {
    return Fill(Text(language, Msg::kReasonPortRange), {ShownInput(language, port)});
  }
  return std::string(Text(language, Msg::kReasonBadEndpoint));
}

// Why a well-formed network device could not be opened, from the library's errno.
std::string NetworkFault(kt::DeviceString::Kind kind, int error, Language language) {
  switch (error) {
    case ENXIO:
      return std::string(Text(language, Msg::kReasonUnresolved));
    case ECONNREFUSED:
      return std::string(Text(language, Msg::kReasonRefused));
    case ETIMEDOUT:
      // Over RFC 2217 also what a server that takes the connection but never negotiates
      // leaves, as a raw port does.
      return std::string(Text(language, kind == kt::DeviceString::Kind::kRfc2217
                                            ? Msg::kReasonTimedOutTelnet
                                            : Msg::kReasonTimedOut));
    case EBUSY:
      return std::string(Text(language, Msg::kReasonServerBusy));
    case ENOTSUP:
      return std::string(Text(language, Msg::kReasonNoComPortOption));
    case ECONNRESET:
    case EPIPE:
      return std::string(Text(language, Msg::kReasonServerClosed));
    case EHOSTUNREACH:
    case ENETUNREACH:
      return std::string(Text(language, Msg::kReasonHostUnreachable));
    default:
      return SystemReason(language, error);
  }
}

// The reason for a device string with a scheme; nothing for a path. The device string is
// read as the library reads it.
std::optional<std::string> NetworkReason(const std::string& device, int error, Language language) {
  const auto parsed = kt::ParseDeviceString(device);
  if (parsed) {
    if (parsed->kind == kt::DeviceString::Kind::kPath) {
      return std::nullopt;
    }
    return NetworkFault(parsed->kind, error, language);
  }
  const std::size_t separator = device.find(kSchemeSeparator);
  if (separator == std::string::npos) {
    return std::nullopt;  // no device at all: the empty string
  }
  const std::string_view scheme = std::string_view(device).substr(0, separator);
  const std::string_view endpoint =
      std::string_view(device).substr(separator + kSchemeSeparator.size());
  // A scheme the library knows: then the endpoint is what it refused.
  if (kt::ParseDeviceString(std::string(scheme) + "://127.0.0.1:1")) {
    return EndpointFault(endpoint, language);
  }
  return Fill(Text(language, Msg::kReasonUnknownScheme), {ShownInput(language, scheme)});
}

}  // namespace

std::string DiagnoseDevice(const std::string& device, int error, Language language) {
  if (auto network = NetworkReason(device, error, language)) {
    return *network;
  }
  switch (error) {
    case EACCES:
    case EPERM:
      return std::string(Text(language, Msg::kReasonPermission));
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EIO:
      return std::string(Text(language, Msg::kReasonNoDevice));
    case EBUSY:
    case EWOULDBLOCK:
      return std::string(Text(language, Msg::kReasonBusy));
    case ENOTTY:
      return std::string(Text(language, Msg::kReasonNotSerial));
    case 0:
    case EINVAL:
      return std::string(Text(language, Msg::kReasonUnknown));
    default:
      return SystemReason(language, error);
  }
}

}  // namespace cli
