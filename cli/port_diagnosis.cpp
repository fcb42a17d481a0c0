#include "port_diagnosis.h"

#include <cerrno>
#include <cstdlib>

#include "messages.h"
#include "rds/seq_messages.h"

namespace cli {

namespace {

bool IsNetworkDevice(const std::string& device) {
  return device.find("://") != std::string::npos;
}

}  // namespace

std::string PortVariable(int port) {
  return "KT47200M_COM" + std::to_string(port);
}

std::optional<std::string> ConfiguredDevice(int port) {
  const char* configured = std::getenv(PortVariable(port).c_str());
  if (configured == nullptr || *configured == '\0') {
    return std::nullopt;
  }
  return std::string(configured);
}

std::string DeviceOfPort(int port) {
  return ConfiguredDevice(port).value_or("/dev/ttyS" + std::to_string(port - 1));
}

std::string DiagnoseDevice(const std::string& device, int error, Language language) {
  if (IsNetworkDevice(device)) {
    return std::string(Text(language, Msg::kReasonUnreachable));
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
      return rds::SystemReason(language, error);
  }
}

}  // namespace cli
