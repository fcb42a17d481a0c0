// The rfc2217:// transport: Telnet with the COM-PORT-OPTION. The open
// negotiates the options and sets the server's line to 9600 8N1 without flow
// control, DTR and RTS off; afterwards line data are escaped on the way out,
// and Telnet commands are answered and dropped on the way in. The codec's
// state lives in the link between calls.
#include <cerrno>
#include <cstring>
#include <string>
#include <type_traits>

#include "descriptor.h"
#include "device_string.h"
#include "socket_io.h"
#include "telnet_codec.h"
#include "transport.h"

namespace kt {
namespace {

static_assert(std::is_trivially_copyable_v<TelnetCodec>);
static_assert(sizeof(TelnetCodec) <= sizeof(TransportLink::words));

int Socket(const TransportLink& link) {
  return static_cast<int>(link.handle);
}

TelnetCodec LoadCodec(const TransportLink& link) {
  TelnetCodec codec;
  std::memcpy(&codec, link.words, sizeof codec);
  return codec;
}

void StoreCodec(TransportLink& link, const TelnetCodec& codec) {
  std::memcpy(link.words, &codec, sizeof codec);
}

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

bool Open(TransportLink& link, const char* device) {
  const auto parsed = ParseDeviceString(device);
  if (!parsed || parsed->kind != DeviceString::Kind::kRfc2217) {
    errno = EINVAL;
    return false;
  }
  TelnetCodec codec;
  const int fd = ConnectToServer(*parsed, [&codec](int socket, Clock::time_point deadline) {
    return Negotiate(socket, codec, deadline);
  });
  if (fd < 0) {
    return false;
  }
  const std::string settings = TelnetCodec::LineSettings();
  if (SendAll(fd, settings.data(), settings.size()) != IoStatus::kOk) {
    CloseKeepingErrno(fd);  // the connection is gone
    return false;
  }
  link = TransportLink{};
  link.handle = fd;
  StoreCodec(link, codec);
  return true;
}

// Telnet alone is answered and waited past, until the deadline: kOk only with line
// data. A server that sends nothing but Telnet is a time-out, however much it sends.
IoStatus ReadSome(TransportLink& link, char* buffer, std::size_t size, Clock::time_point deadline,
                  std::size_t& received) {
  TelnetCodec codec = LoadCodec(link);
  IoStatus status = IoStatus::kOk;
  do {
    status = ReceiveDecoded(Socket(link), codec, buffer, size, deadline, received);
  } while (status == IoStatus::kOk && received == 0 && Clock::now() < deadline);
  StoreCodec(link, codec);
  return status == IoStatus::kOk && received == 0 ? IoStatus::kTimeout : status;
}

// The line data that have arrived are dropped; Telnet among them is answered as ever.
IoStatus Discard(TransportLink& link) {
  TelnetCodec codec = LoadCodec(link);
  const int fd = Socket(link);
  const IoStatus status = DiscardArrived(fd, [&codec, fd](char* bytes, std::size_t size) {
    std::string answers;
    static_cast<void>(codec.Decode(reinterpret_cast<unsigned char*>(bytes), size, answers));
    return answers.empty() ? IoStatus::kOk : SendAll(fd, answers.data(), answers.size());
  });
  StoreCodec(link, codec);
  return status;
}

IoStatus WriteAll(TransportLink& link, const char* data, std::size_t size) {
  std::string escaped;
  AppendTelnetEscaped(reinterpret_cast<const unsigned char*>(data), size, escaped);
  return SendAll(Socket(link), escaped.data(), escaped.size());
}

}  // namespace

const Transport kRfc2217Transport{Open, ReadSome, Discard, WriteAll, DrainSocket, CloseSocketLink};

}  // namespace kt
