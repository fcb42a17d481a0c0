// The tcp:// transport: the line's bytes as they are on a TCP connection, as
// a serial server in raw mode carries them.
#include <cerrno>

#include "device_string.h"
#include "socket_io.h"
#include "transport.h"

namespace kt {
namespace {

class TcpTransport final : public SocketTransport {
 public:
  using SocketTransport::SocketTransport;

  IoStatus ReadSome(char* buffer, std::size_t size, Clock::time_point deadline,
                    std::size_t& received) override {
    return ReceiveSome(Socket(), buffer, size, deadline, received);
  }

  IoStatus Discard() override { return DiscardArrived(Socket(), nullptr); }

  IoStatus WriteAll(const char* data, std::size_t size) override {
    return SendAll(Socket(), data, size);
  }
};

}  // namespace

TransportPtr OpenTcp(const std::string& device) {
  const auto parsed = ParseDeviceString(device);
  if (!parsed || parsed->kind != DeviceString::Kind::kTcp) {
    errno = EINVAL;
    return nullptr;
  }
  const int fd = ConnectToServer(*parsed, nullptr);
  if (fd < 0) {
    return nullptr;
  }
  TransportPtr transport = MakeTransport<TcpTransport>(fd);
  if (!transport) {
    static_cast<void>(CloseSocket(fd));  // nothing reached the line
    errno = ENOMEM;
  }
  return transport;
}

}  // namespace kt
