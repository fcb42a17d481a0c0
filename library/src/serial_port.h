// The serial port, behind a small interface: the only file that knows POSIX ttys.
#pragma once

#include <cstddef>
#include <string>

namespace kt {

class SerialPort {
 public:
  // Every byte read waits at most this long: 10 ms per requested byte plus 2000 ms.
  static constexpr int kReadTimeoutMs = 2010;

  enum class ReadResult { kByte, kTimeout, kFailure };

  // Opens the terminal device `path` exclusively as a raw 8N1 line at 9600
  // baud with no flow control and DTR and RTS held off. False when the device
  // does not exist, is not a terminal, is held by another process or refuses
  // the settings; nothing stays open then. The port must be closed before.
  bool Open(const char* path);

  // Releases the port. False when the system reports a failure; the port is
  // unusable afterwards either way, so later reads and writes fail.
  bool Close();

  // Waits until every byte written so far has been transmitted.
  bool Drain();

  // Writes all `size` bytes, however many system calls it takes; no time-out.
  // Returns the number of bytes written (less than `size` only on failure).
  std::size_t Write(const char* data, std::size_t size);

  // Hands out the next received byte, waiting at most kReadTimeoutMs for it.
  // Bytes that arrived together are taken from the device at once and handed
  // out one by one; they stay this port's input until read or closed.
  ReadResult ReadByte(unsigned char& byte);

 private:
#if defined(_WIN32)
  void* handle_ = nullptr;  // the communications port's HANDLE; null when closed
#else
  int fd_ = -1;
  unsigned char input_[256] = {};
  std::size_t next_ = 0;  // next byte of input_ to hand out
  std::size_t end_ = 0;   // end of the bytes in input_
#endif
};

// The device that port `port` (1 to 8) opens when nothing else is configured.
std::string DefaultDevicePath(int port);

}  // namespace kt
