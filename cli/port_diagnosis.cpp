#include "port_diagnosis.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "messages.h"

namespace cli {

namespace {

bool IsNetworkDevice(const std::string& device) {
  return device.find("://") != std::string::npos;
}

std::string ReasonForErrno(int error, Language language) {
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
    default:
      return std::strerror(error);
  }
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

std::string DiagnoseDevice(const std::string& device, Language language) {
  if (IsNetworkDevice(device)) {
    return std::string(Text(language, Msg::kReasonUnreachable));
  }
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return ReasonForErrno(errno, language);
  }
  std::string reason;
  if (isatty(fd) != 1) {
    reason = Text(language, Msg::kReasonNotSerial);
  } else if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    reason = ReasonForErrno(errno, language);
  } else {
    reason = Text(language, Msg::kReasonUnknown);
  }
  // Only opened to look; closing releases the lock taken above.
  static_cast<void>(::close(fd));
  return reason;
}

}  // namespace cli
