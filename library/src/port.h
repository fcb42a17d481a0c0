// The library's port: one connection over a transport (transport.h), the input
// buffer that reply lines are read from, and the deadlines of the reads, which count
// from when the line has sent what was written (line_clock.h).
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <span>

#include "line_clock.h"
#include "transport.h"

namespace kt {

// How long the reads of replies on a port wait: for each byte, and for a whole reply
// line. link.h has the generator's times and the rules that use them.
struct ReplyTimes {
  std::chrono::microseconds byte;
  std::chrono::microseconds line;
};

class Port {
 public:
  // The driver's input buffer: a listing of a few dozen entries is read in one go.
  static constexpr std::size_t kInputBufferSize = 1024;

  constexpr explicit Port(ReplyTimes times) : times_(times) {}
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;

  // Takes the open `transport` as port `number` (1 to 8) and drops whatever input its
  // device already held. The port must be closed. False when that fails; errno then
  // says why, the transport is released and the port stays closed.
  bool Open(int number, TransportPtr transport);

  // Releases the connection. False when the system reports a failure: the connection
  // is released all the same, but the port stays recorded as open (its reads and
  // writes fail) until the next Close, which then succeeds.
  bool Close();

  // Releases the connection, whatever the system reports, and records the port closed.
  // Leaves errno alone when nothing was held.
  void Release();

  // Open: recorded as open, by a successful Open and until a successful Close, a
  // Release or a lost connection.
  bool IsOpen() const { return number_ > 0; }
  // The open port's number, or -1.
  int Number() const { return number_; }
  // Holds a connection: open, and not released by a failed Close.
  bool Connected() const { return transport_ != nullptr; }

  // How long its reads of replies wait.
  const ReplyTimes& Times() const { return times_; }

  // Waits until every byte written so far has been transmitted.
  bool Drain();

  // Drops the buffered input and whatever else has arrived, without waiting.
  bool Discard();

  // Writes all `size` bytes; no time-out. True when every byte was written.
  bool Write(const char* data, std::size_t size);

  // Makes sure that input is buffered, waiting for it when the buffer is empty until
  // `deadline`, moved later by the line time still to run. kOk when Input() holds at
  // least one byte.
  IoStatus Fill(Clock::time_point deadline);

  // The buffered input, oldest byte first; it stays until consumed or closed.
  std::span<const char> Input() const { return {input_.data() + next_, end_ - next_}; }

  // Drops the first `count` bytes of Input().
  void Consume(std::size_t count) { next_ += count; }

 private:
  // A lost connection leaves the port closed.
  bool Check(IoStatus status);

  ReplyTimes times_;
  TransportPtr transport_;  // set while a connection is held
  LineClock line_{};
  int number_ = -1;
  std::array<char, kInputBufferSize> input_{};
  std::size_t next_ = 0;  // first byte of input_ not yet consumed
  std::size_t end_ = 0;   // end of the bytes in input_
};

}  // namespace kt
