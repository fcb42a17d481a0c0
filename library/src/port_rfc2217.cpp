// The rfc2217:// transport: Telnet with the COM-PORT-OPTION. The open
// negotiates the options and sets the server's line to 9600 8N1 without flow
// control, DTR and RTS off; afterwards line data are escaped on the way out,
// and Telnet commands are answered and dropped on the way in. The codec's
// state lives in the transport between calls.
#include <cerrno>
#include <string>

#include "descriptor.h"
#include "device_string.h"
#include "socket_io.h"
#include "telnet_codec.h"
#include "transport.h"

namespace kt {
namespace {

// Receives once, by `deadline`, and decodes: `received` bytes of line data
// (perhaps none, when only Telnet came), the negotiation's answers sent.
IoStatus ReceiveDecoded(int fd, TelnetCodec& codec, char* buffer, std::size_t size,
                        Clock::time_point deadline, std::size_t& received) {
  received = 0;
  std::size_t raw = 0;
  const IoStatus status = ReceiveSome(fd, buffer, size, deadline, raw);
  if (status != IoStatus::kOk) {
    return status;
  }
  std::string answers;
  received = codec.Decode(reinterpret_cast<unsigned char*>(buffer), raw, answers);
  return answers.empty() ? IoStatus::kOk : SendAll(fd, answers.data(), answers.size());
}

// Until the server has said yes or no to the COM-PORT-OPTION. Line data that
// come before (nothing has been sent to the line yet) are dropped.
bool Negotiate(int fd, TelnetCodec& codec, Clock::time_point deadline) {
  const std::string start = codec.Start();
  if (SendAll(fd, start.data(), start.size()) != IoStatus::kOk) {
    return false;
  }
  while (codec.ComPortAgreement() == TelnetCodec::ComPort::kPending) {
    // A server that keeps talking without an answer is held to the deadline too.
    if (Clock::now() >= deadline) {
      errno = ETIMEDOUT;
      return false;
    }
    char buffer[256];
    std::size_t received = 0;
    const IoStatus status = ReceiveDecoded(fd, codec, buffer, sizeof buffer, deadline, received);
    if (status == IoStatus::kTimeout) {
      errno = ETIMEDOUT;
      return false;
    }
    if (status != IoStatus::kOk && codec.ComPortAgreement() == TelnetCodec::ComPort::kPending) {
      errno = ECONNRESET;
      return false;
    }
  }
  if (codec.ComPortAgreement() != TelnetCodec::ComPort::kAgreed) {
    errno = ENOTSUP;
    return false;
  }
  return true;
}

class Rfc2217Transport final : public SocketTransport {
 public:
  Rfc2217Transport(int fd, const TelnetCodec& codec) : SocketTransport(fd), codec_(codec) {}

  // Telnet alone is answered and waited past, until the deadline: kOk only with line
  // data. A server that sends nothing but Telnet is a time-out, however much it sends.
  IoStatus ReadSome(char* buffer, std::size_t size, Clock::time_point deadline,
                    std::size_t& received) override {
    IoStatus status = IoStatus::kOk;
    do {
      status = ReceiveDecoded(Socket(), codec_, buffer, size, deadline, received);
    } while (status == IoStatus::kOk && received == 0 && Clock::now() < deadline);
    return status == IoStatus::kOk && received == 0 ? IoStatus::kTimeout : status;
  }

  // The line data that have arrived are dropped; Telnet among them is answered as ever.
  IoStatus Discard() override {
    const int fd = Socket();
    return DiscardArrived(fd, [this, fd](char* bytes, std::size_t size) {
      std::string answers;
      static_cast<void>(codec_.Decode(reinterpret_cast<unsigned char*>(bytes), size, answers));
      return answers.empty() ? IoStatus::kOk : SendAll(fd, answers.data(), answers.size());
    });
  }

  IoStatus WriteAll(const char* data, std::size_t size) override {
    std::string escaped;
    AppendTelnetEscaped(reinterpret_cast<const unsigned char*>(data), size, escaped);
    return SendAll(Socket(), escaped.data(), escaped.size());
  }

 private:
  TelnetCodec codec_;
};

}  // namespace

TransportPtr OpenRfc2217(const std::string& device) {
  const auto parsed = ParseDeviceString(device);
  if (!parsed || parsed->kind != DeviceString::Kind::kRfc2217) {
    errno = EINVAL;
    return nullptr;
  }
  TelnetCodec codec;
  const int fd = ConnectToServer(*parsed, [&codec](int socket, Clock::time_point deadline) {
    return Negotiate(socket, codec, deadline);
  });
  if (fd < 0) {
    return nullptr;
  }
  const std::string settings = TelnetCodec::LineSettings();
  if (SendAll(fd, settings.data(), settings.size()) != IoStatus::kOk) {
    CloseKeepingErrno(fd);  // the connection is gone
    return nullptr;
  }
  TransportPtr transport = MakeTransport<Rfc2217Transport>(fd, codec);
  if (!transport) {
    CloseKeepingErrno(fd);
  }
  return transport;
}

}  // namespace kt
