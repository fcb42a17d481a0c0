// Holds a client's writes back while a paced line is busy, as a UART holds them back
// while its transmitter works.
//
// A pseudo-terminal's tcdrain() returns at once, so without this a client would hand over
// a whole upload in a moment and then wait for the replies far longer than on a real line
// (where it waits in its writes instead). Bytes written to the slave reach the server
// only after the kernel has moved them, which can take a while under load, so the gate
// cannot simply close when they arrive. Instead, while a client is active, the gate stays
// closed and opens only for short windows: at most one per character time, and only while
// at most one character (the one on the line) waits. A client thus keeps the line busy
// without getting more than a few characters ahead of it.
//
// The window must close on time even when the client it woke runs on the server's CPU,
// so the server's thread runs at real-time priority while pacing is on, where the system
// permits it. Where it does not, a client can get further ahead; the line's clock stays
// exact, but the client then waits longer for its replies after its last write.
//
// After a long quiet spell the gate opens for good, so an idle client is not held up; its
// first write closes the gate again.
#ifndef KT47200M_SIM_SENDER_GATE_H
#define KT47200M_SIM_SENDER_GATE_H

#include <chrono>
#include <cstddef>

#include "kt47200m_sim/pty.h"
#include "paced_queue.h"

namespace ktsim {

class SenderGate {
 public:
  using Clock = PacedQueue::Clock;
  // How long a window stays open: long enough for a woken client to write once. A client
  // too slow for that gets longer windows: the length doubles for every kPatience without
  // a character, up to kMaxWindow.
  static constexpr auto kWindow = std::chrono::microseconds(50);
  static constexpr auto kMaxWindow = std::chrono::microseconds(1600);
  static constexpr auto kPatience = std::chrono::milliseconds(10);
  // After this long without a character the client counts as idle. Long enough that a
  // client held at the gate cannot miss every window in it.
  static constexpr auto kQuietSpell = std::chrono::milliseconds(100);

  explicit SenderGate(const Pty& pty) : pty_(pty) {}
  ~SenderGate() { setHeld(false); }
  SenderGate(const SenderGate&) = delete;
  SenderGate& operator=(const SenderGate&) = delete;
  SenderGate(SenderGate&&) = delete;
  SenderGate& operator=(SenderGate&&) = delete;

  // Looks at the line once per turn of the server loop, with the number of characters
  // that wait for it: closes the gate while they wait, opens and closes windows, opens
  // the gate for good when pacing is off or the client has been quiet.
  void update(bool paced, std::size_t waiting, Clock::time_point now);

  // Time until update() has something to do again (a window to open or close, the quiet
  // spell to end); Clock::duration::max() when only new characters can change anything.
  Clock::duration untilNextChange(Clock::time_point now) const;

 private:
  Clock::duration windowLength(Clock::time_point now) const;
  void setHeld(bool hold);

  const Pty& pty_;
  bool paced_ = false;
  bool held_ = false;
  bool windowOpen_ = false;
  std::size_t waiting_ = 0;
  std::size_t waitingAtWindow_ = 0;
  Clock::time_point lastArrival_{};
  Clock::time_point windowEnd_{};
  Clock::time_point nextWindow_{};
};

}  // namespace ktsim

#endif  // KT47200M_SIM_SENDER_GATE_H
