// Byte moving on a connected, non-blocking TCP socket, shared by the tcp://
// and rfc2217:// transports.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "device_string.h"
#include "transport.h"

namespace kt {

// How long a write waits for a server that takes no bytes at all before the
// connection is given up as lost.
inline constexpr std::chrono::milliseconds kWriteStall{2010};

// How long an open waits to see whether a server turns this client away.
inline constexpr std::chrono::milliseconds kRefusalWait{100};

// How long an open keeps trying a server that turns it away. A server that
// has just lost its last client may still hold it for a moment.
inline constexpr std::chrono::milliseconds kBusyRetry{1000};

// Connects to the server of a tcp:// or rfc2217:// `device` within
// kConnectBudget: resolves and connects (tcp_connect.h), runs `handshake`
// (if any) on the new connection until the deadline it is given, then
// watches for kRefusalWait whether the server closes the connection again.
// A server that turns the client away like that, before or after the
// handshake, is tried again for kBusyRetry. Returns the socket, or -1 with
// errno set: EBUSY when turned away throughout, ETIMEDOUT, or what connecting
// or the handshake said (a handshake reports a server that closed on it as
// ECONNRESET).
int ConnectToServer(const DeviceString& device,
                    const std::function<bool(int fd, Clock::time_point deadline)>& handshake);

// Hands all `size` bytes to the network stack. kLost when the connection was
// closed or reset by the server, or the server took nothing for kWriteStall.
IoStatus SendAll(int fd, const char* data, std::size_t size);

// Waits until `deadline` for input, then receives up to `size` bytes.
// kOk with at least one byte; kTimeout; kLost when the server closed or reset
// the connection.
IoStatus ReceiveSome(int fd, char* buffer, std::size_t size, Clock::time_point deadline,
                     std::size_t& received);

// Receives and drops, without waiting, at most the bytes that had arrived when it was
// called, so that a server that keeps sending cannot hold it. `seen` (if any) is shown
// each piece first; its failure ends the discard. kLost when the server closed or reset
// the connection.
IoStatus DiscardArrived(int fd, const std::function<IoStatus(char* bytes, std::size_t size)>& seen);

// Closes the socket; true when the system reported no failure.
bool CloseSocket(int fd);

// What the socket transports share: the connected socket, nothing to drain (a write
// returns once the network stack has taken every byte), and the close.
class SocketTransport : public Transport {
 public:
  explicit SocketTransport(int fd) : fd_(fd) {}
  ~SocketTransport() override;
  SocketTransport(const SocketTransport&) = delete;
  SocketTransport& operator=(const SocketTransport&) = delete;

  IoStatus Drain() override { return IoStatus::kOk; }
  bool Close() override;

 protected:
  int Socket() const { return fd_; }

 private:
  int fd_;
};

}  // namespace kt
