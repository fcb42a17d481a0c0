// The tcp:// transport: the line's bytes as they are on a TCP connection, as
// a serial server in raw mode carries them.
#include <cerrno>

#include "device_string.h"
#include "socket_io.h"
#include "transport.h"

namespace kt {
namespace {

int Socket(const TransportLink& link) {
  return static_cast<int>(link.handle);
}

bool Open(TransportLink& link, const char* device) {
  const auto parsed = ParseDeviceString(device);
  if (!parsed || parsed->kind != DeviceString::Kind::kTcp) {
    errno = EINVAL;
    return false;
  }
  const int fd = ConnectToServer(*parsed, nullptr);
  if (fd < 0) {
    return false;
  }
  link = TransportLink{};
  link.handle = fd;
  return true;
}

IoStatus ReadSome(TransportLink& link, char* buffer, std::size_t size, Clock::time_point deadline,
                  std::size_t& received) {
  return ReceiveSome(Socket(link), buffer, size, deadline, received);
}

IoStatus Discard(TransportLink& link) {
  return DiscardArrived(Socket(link), nullptr);
}

IoStatus WriteAll(TransportLink& link, const char* data, std::size_t size) {
  return SendAll(Socket(link), data, size);
}

}  // namespace

const Transport kTcpTransport{Open, ReadSome, Discard, WriteAll, DrainSocket, CloseSocketLink};

}  // namespace kt
