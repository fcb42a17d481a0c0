// Which transport serves a device string: the one place that decides it, and the
// one that knows the platform.
#include "transport.h"

#if !defined(_WIN32)
#include <cerrno>

#include "device_string.h"
#endif

namespace kt {

#if defined(_WIN32)

const Transport& TransportFor(const char* /*device*/) {
  return kWin32Transport;  // every device string is a communications port so far
}

#else

namespace {

// A device string that names no device (an unknown scheme, a malformed
// endpoint, nothing at all): it cannot be opened.
bool RefuseOpen(TransportLink& /*link*/, const char* /*device*/) {
  errno = EINVAL;
  return false;
}
IoStatus NoRead(TransportLink& /*link*/, char* /*buffer*/, std::size_t /*size*/,
                Clock::time_point /*deadline*/, std::size_t& received) {
  received = 0;
  return IoStatus::kFailure;
}
IoStatus NoDiscard(TransportLink& /*link*/) {
  return IoStatus::kFailure;
}
IoStatus NoWrite(TransportLink& /*link*/, const char* /*data*/, std::size_t /*size*/) {
  return IoStatus::kFailure;
}
IoStatus NoDrain(TransportLink& /*link*/) {
  return IoStatus::kFailure;
}
bool NothingToClose(TransportLink& /*link*/) {
  return true;
}

const Transport kUnusableTransport{RefuseOpen, NoRead, NoDiscard, NoWrite, NoDrain, NothingToClose};

}  // namespace

const Transport& TransportFor(const char* device) {
  const auto parsed = ParseDeviceString(device);
  if (!parsed) {
    return kUnusableTransport;
  }
  switch (parsed->kind) {
    case DeviceString::Kind::kTcp:
      return kTcpTransport;
    case DeviceString::Kind::kRfc2217:
      return kRfc2217Transport;
    case DeviceString::Kind::kPath:
      break;
  }
  return kTtyTransport;
}

#endif

}  // namespace kt
