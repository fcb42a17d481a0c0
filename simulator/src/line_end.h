// The generator's end of the line as the line server sees it: the master side of a
// pseudo-terminal, or a TCP connection. The server reads what a client sends from it and
// writes the replies to it; everything that differs between the two lives behind this
// interface.
#ifndef KT47200M_SIM_LINE_END_H
#define KT47200M_SIM_LINE_END_H

#include <poll.h>

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ktsim {

// The most bytes one read or write on a line end moves.
inline constexpr std::size_t kChunkBytes = 4096;

class LineEnd {
 public:
  using Clock = std::chrono::steady_clock;

  LineEnd() = default;
  virtual ~LineEnd() = default;
  LineEnd(const LineEnd&) = delete;
  LineEnd& operator=(const LineEnd&) = delete;
  LineEnd(LineEnd&&) = delete;
  LineEnd& operator=(LineEnd&&) = delete;

  // Where a client reaches the line: a device path or "HOST:PORT".
  virtual std::string address() const = 0;

  // The descriptor the line's bytes pass through, or -1 while no client is connected.
  virtual int dataFd() const = 0;
  // Other descriptors to watch for input (a listening socket, a watch on the device).
  virtual void addWatches(std::vector<pollfd>& fds) const = 0;
  // Handles what poll() reported for the descriptors that addWatches() added.
  virtual void handleWatches(std::span<const pollfd> fds) = 0;

  // Appends at most `maxBytes` of the line's bytes that the client sent to `line`; never
  // waits. May take fewer (or none) when the transport carries other bytes too.
  virtual void read(std::size_t maxBytes, std::string& line) = 0;
  // Hands the line's bytes to the client; the number taken (0 when it has no room now).
  virtual std::size_t write(std::string_view line) = 0;
  // True while bytes the end produced itself still wait for room on the data descriptor.
  virtual bool hasOwnOutput() const = 0;
  // How many such bytes wait (Telnet answers, the line's bytes in network form). Safe to
  // call from any thread.
  virtual std::size_t ownOutputBytes() const = 0;
  // Sends what hasOwnOutput() reported, as far as there is room.
  virtual void flushOwnOutput() = 0;

  // True once after the client went away; what the server still had for it is dropped.
  virtual bool takeHangup() = 0;
  // After a hang-up: appends what the client that went had sent and the server had not
  // read yet to `line`, and drops what was sent to it and not read. Never waits long.
  virtual void endSession(std::string& line) = 0;
  // True while the end has news of clients coming or going that handleWatches() has not
  // taken yet.
  virtual bool watchesPending() const = 0;

  // Bytes the client has sent that the server has not read yet.
  virtual std::size_t waitingFromClient() const = 0;

  // Pacing: called once per turn of the server loop with the number of the client's
  // characters that wait for the line (read or not). An end that can hold a client's
  // writes back does so here.
  virtual void paceClient(bool paced, std::size_t waiting, Clock::time_point now) = 0;
  // Time until the end wants paceClient() again to let the client go on (max(): never).
  virtual Clock::duration untilClientTurn(Clock::time_point now) const = 0;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_LINE_END_H
