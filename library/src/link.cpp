#include "link.h"

#include <algorithm>
#include <cstring>

namespace kt {
namespace {

bool StartsLine(char byte) {
  return byte >= '0' && byte <= 'Z';
}

// Buffered input, waiting at most kByteTimeout for it.
bool Fill(Port& port) {
  return port.Fill(Clock::now() + kByteTimeout) == IoStatus::kOk;
}

}  // namespace

bool SendLine(Port& port, const char* text) {
  if (!port.Drain()) {
    return false;
  }
  return port.Write(text, std::strlen(text));
}

bool ReadLine(Port& port, LineBuffer buffer) {
  // Skip bytes up to the first that can start a line.
  for (;;) {
    if (!Fill(port)) {
      return false;
    }
    const std::span<const char> input = port.Input();
    const auto start = std::find_if(input.begin(), input.end(), StartsLine);
    port.Consume(static_cast<std::size_t>(start - input.begin()));
    if (start != input.end()) {
      break;
    }
  }
  // Copy up to the LF, or until the buffer is full.
  std::size_t length = 0;
  for (;;) {
    if (!Fill(port)) {
      return false;
    }
    const std::span<const char> input = port.Input();
    const std::size_t room = std::min(input.size(), buffer.size() - length);
    const void* lineFeed = std::memchr(input.data(), '\n', room);
    const std::size_t take =
        lineFeed == nullptr ? room : static_cast<const char*>(lineFeed) - input.data() + 1;
    std::memcpy(buffer.data() + length, input.data(), take);
    port.Consume(take);
    length += take;
    if (lineFeed != nullptr || length == buffer.size()) {
      break;
    }
  }
  if (length < 3) {
    return false;
  }
  buffer[length - 2] = '\0';
  return true;
}

bool ReadAck(Port& port, char expected) {
  if (!Fill(port)) {
    return false;
  }
  const char byte = port.Input().front();
  port.Consume(1);
  return byte == expected;
}

}  // namespace kt
