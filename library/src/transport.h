// The seam between a port and the transport that carries its bytes.
//
// A transport is one open connection to a device: it reads some bytes by a deadline,
// drops what has arrived, writes all, drains and closes, and keeps whatever state its
// kind of connection needs as its own members. The port (port.h) owns the input
// buffer and the deadlines; the link routines (link.h) build reply lines on it. A
// transport only moves bytes, so link, status, directory and upload code never know
// which one is in use. OpenTransport chooses the transport for a device string, in
// this one place. Each transport lives in its own port_<name>.cpp; a path is a POSIX
// terminal (port_tty.cpp), tcp:// and rfc2217:// URLs are network connections
// (port_tcp.cpp, port_rfc2217.cpp; POSIX only so far), on Windows every device a
// communications port (port_win32.cpp).
#pragma once

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <utility>

namespace kt {

using Clock = std::chrono::steady_clock;

enum class IoStatus {
  kOk,
  kTimeout,  // the deadline passed without a byte
  kFailure,  // the operation failed; the connection may still be usable
  kLost,     // the connection is gone for good; the port closes itself
};

class Transport {
 public:
  Transport() = default;
  Transport(const Transport&) = delete;
  Transport& operator=(const Transport&) = delete;
  // Releases the connection if Close has not.
  virtual ~Transport() = default;

  // Waits until `deadline` for input and stores up to `size` bytes of it (size > 0)
  // in `buffer`; `received` is their number. kOk only with at least one byte.
  virtual IoStatus ReadSome(char* buffer, std::size_t size, Clock::time_point deadline,
                            std::size_t& received) = 0;
  // Drops the input that has arrived and not been read, without waiting for more and
  // without sending anything to the line.
  virtual IoStatus Discard() = 0;
  // Writes all `size` bytes, waiting as long as the device takes to accept them: there
  // is no time-out.
  virtual IoStatus WriteAll(const char* data, std::size_t size) = 0;
  // Waits until every byte written so far has been transmitted.
  virtual IoStatus Drain() = 0;
  // Releases the connection. It is released whatever the result; false when the system
  // reported a failure. Closing a released transport succeeds.
  virtual bool Close() = 0;
};

using TransportPtr = std::unique_ptr<Transport>;

// Opens the transport that serves `device`: null when it cannot be opened or set up;
// errno then says why and nothing stays open.
TransportPtr OpenTransport(const std::string& device);

// What OpenTransport makes of `device`, for people: "terminal", "tcp", "rfc2217" or
// "communications port"; "no device" for a string that names none.
const char* TransportKind(const std::string& device);

// The POSIX terminal transport (port_tty.cpp).
TransportPtr OpenTty(const std::string& path);

// The line's bytes on a TCP connection, "tcp://HOST:PORT" (port_tcp.cpp).
TransportPtr OpenTcp(const std::string& device);

// Telnet with the COM-PORT-OPTION, "rfc2217://HOST:PORT" (port_rfc2217.cpp).
TransportPtr OpenRfc2217(const std::string& device);

// The Windows communications port transport (port_win32.cpp).
TransportPtr OpenWin32(const std::string& device);

// A transport made without throwing: null with errno ENOMEM when memory ran out.
template <class T, class... Args>
TransportPtr MakeTransport(Args&&... args) {
  TransportPtr made(new (std::nothrow) T(std::forward<Args>(args)...));
  if (!made) {
    errno = ENOMEM;
  }
  return made;
}

}  // namespace kt
