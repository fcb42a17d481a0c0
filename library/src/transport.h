// The seam between a port and the transport that carries its bytes.
//
// A transport is a table of six operations (open, read some bytes by a deadline,
// drop what has arrived, write all, drain, close) over a TransportLink, the plain data it keeps
// while open. The port (port.h) owns the input buffer and the deadlines; the link routines (link.h)
// build reply lines on it. A transport only moves bytes, so link, status, directory and upload code
// never know which one is in use. TransportFor chooses the transport for a device string, in this
// one place. Each transport lives in its own port_<name>.cpp; a path is a POSIX terminal
// (port_tty.cpp), tcp:// and rfc2217:// URLs are network connections (port_tcp.cpp,
// port_rfc2217.cpp; POSIX only so far), on Windows every device a communications port
// (port_win32.cpp).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace kt {

using Clock = std::chrono::steady_clock;

enum class IoStatus {
  kOk,
  kTimeout,  // the deadline passed without a byte
  kFailure,  // the operation failed; the connection may still be usable
  kLost,     // the connection is gone for good; the port closes itself
};

// What an open transport keeps between calls. Plain data, so that the process-wide
// state that holds it needs no destructor.
struct TransportLink {
  std::intptr_t handle = -1;    // a descriptor or a system handle
  std::uint32_t words[8] = {};  // whatever else the transport keeps (decoder state)
};

struct Transport {
  // Opens `device`. False when it cannot be opened or set up; errno then says why
  // and nothing stays open.
  bool (*open)(TransportLink& link, const char* device);
  // Waits until `deadline` for input and stores up to `size` bytes of it (size > 0)
  // in `buffer`; `received` is their number. kOk only with at least one byte.
  IoStatus (*readSome)(TransportLink& link, char* buffer, std::size_t size,
                       Clock::time_point deadline, std::size_t& received);
  // Drops the input that has arrived and not been read, without waiting for more and
  // without sending anything to the line.
  IoStatus (*discard)(TransportLink& link);
  // Writes all `size` bytes, waiting as long as the device takes to accept them: there is
  // no time-out.
  IoStatus (*writeAll)(TransportLink& link, const char* data, std::size_t size);
  // Waits until every byte written so far has been transmitted.
  IoStatus (*drain)(TransportLink& link);
  // Releases the connection. It is released whatever the result; false when the
  // system reported a failure. Closing a released link succeeds.
  bool (*close)(TransportLink& link);
};

// The transport that serves `device`.
const Transport& TransportFor(const char* device);

// The POSIX terminal transport (port_tty.cpp).
extern const Transport kTtyTransport;

// The line's bytes on a TCP connection, "tcp://HOST:PORT" (port_tcp.cpp).
extern const Transport kTcpTransport;

// Telnet with the COM-PORT-OPTION, "rfc2217://HOST:PORT" (port_rfc2217.cpp).
extern const Transport kRfc2217Transport;

// The Windows communications port transport (port_win32.cpp).
extern const Transport kWin32Transport;

}  // namespace kt
