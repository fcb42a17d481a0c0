#include "link.h"

#include <cstring>

#include "state.h"

namespace kt {
namespace {

bool ReadByte(unsigned char& byte) {
  return State().port.ReadByte(byte) == SerialPort::ReadResult::kByte;
}

bool StartsLine(unsigned char byte) {
  return byte >= '0' && byte <= 'Z';
}

}  // namespace

bool SendLine(const char* text) {
  SerialPort& port = State().port;
  if (!port.Drain()) {
    return false;
  }
  const std::size_t length = std::strlen(text);
  return port.Write(text, length) == length;
}

bool ReadLine(char* buffer) {
  unsigned char byte = 0;
  do {
    if (!ReadByte(byte)) {
      return false;
    }
  } while (!StartsLine(byte));

  buffer[0] = static_cast<char>(byte);
  int length = 1;
  while (buffer[length - 1] != '\n' && length < kLineBufferSize) {
    if (!ReadByte(byte)) {
      return false;
    }
    buffer[length++] = static_cast<char>(byte);
  }
  if (length < 3) {
    return false;
  }
  buffer[length - 2] = '\0';
  return true;
}

bool ReadAck(char expected) {
  unsigned char byte = 0;
  return ReadByte(byte) && byte == static_cast<unsigned char>(expected);
}

}  // namespace kt
