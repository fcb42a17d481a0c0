#include "link.h"

#include <algorithm>
#include <cstring>

namespace kt {
namespace {

// The range also takes in ':' to '@', but not CR, LF, spaces or lower-case letters, so a stray
// line end is skipped.
bool StartsLine(char byte) {
  return byte >= '0' && byte <= 'Z';
}

// Buffered input, waiting at most the port's byte time-out for it, and never beyond `limit`.
bool Fill(Port& port, Clock::time_point limit = Clock::time_point::max()) {
  return port.Fill(std::min(Clock::now() + port.Times().byte, limit)) == IoStatus::kOk;
}

}  // namespace

bool SendLine(Port& port, const char* text) {
  if (!port.Drain()) {
    return false;
  }
  return port.Write(text, std::strlen(text));
}

bool SendCommand(Port& port, const char* text) {
  if (!port.Drain() || !port.Discard()) {
    return false;
  }
  return port.Write(text, std::strlen(text));
}

bool ReadLine(Port& port, LineBuffer buffer) {
  const Clock::time_point limit = Clock::now() + port.Times().line;
  // Skip bytes up to the first that can start a line.
  std::size_t skipped = 0;
  for (;;) {
    if (!Fill(port, limit)) {
      return false;
    }
    const std::span<const char> input =
        port.Input().first(std::min(port.Input().size(), kMaxSkippedBytes + 1 - skipped));
    const auto start = std::find_if(input.begin(), input.end(), StartsLine);
    const auto count = static_cast<std::size_t>(start - input.begin());
    port.Consume(count);
    skipped += count;
    if (start != input.end()) {
      break;
    }
    if (skipped > kMaxSkippedBytes) {
      return false;
    }
  }
  // Copy up to the LF, or until the buffer is full.
  std::size_t length = 0;
  for (;;) {
    if (!Fill(port, limit)) {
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
