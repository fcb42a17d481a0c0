// The serial port, behind a small interface: the only file that knows POSIX ttys.
#pragma once

#include <cstddef>

namespace kt::serial {

using Handle = int;
constexpr Handle kNoHandle = -1;

// Every byte read waits at most this long: 10 ms per requested byte plus 2000 ms.
constexpr int kReadTimeoutMs = 2010;

// Opens the terminal device `path` exclusively as a raw 8N1 line at 9600 baud
// with no flow control and DTR and RTS held off. Returns kNoHandle when the
// device does not exist, is not a terminal, is held by another process or
// refuses the settings; nothing stays open then.
Handle Open(const char* path);

// Releases the port. False when the system reports a failure.
bool Close(Handle port);

// Waits until every byte written so far has been transmitted.
bool Drain(Handle port);

// Writes all `size` bytes, however many system calls it takes; no time-out.
// Returns the number of bytes written (less than `size` only on failure).
std::size_t Write(Handle port, const char* data, std::size_t size);

enum class ReadResult { kByte, kTimeout, kFailure };

// Reads one byte, waiting at most kReadTimeoutMs.
ReadResult ReadByte(Handle port, unsigned char& byte);

}  // namespace kt::serial
