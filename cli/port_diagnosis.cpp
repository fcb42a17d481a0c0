#include "port_diagnosis.h"

#include <cerrno>

#include "messages.h"
#include "seq/seq_messages.h"

namespace cli {

namespace {

bool IsNetworkDevice(const std::string& device) {
  return device.find("://") != std::string::npos;
}

}  // namespace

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
      return SystemReason(language, error);
  }
}

}  // namespace cli
