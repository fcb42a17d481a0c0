/*
 * Decides on each server turn whether the client's terminal output is stopped or running. update()
 * ends a window that is over before it weighs closing, opening for good or a new window;
 * untilNextChange() then turns the state it left into a waiting time. The terminal is touched only
 * through setHeld(), so held_ tells what it last accepted.
 */
#include "sender_gate.h"

#include <algorithm>

namespace ktsim {

void SenderGate::update(bool paced, std::size_t waiting, Clock::time_point now) {
  paced_ = paced;
  waiting_ = paced ? waiting : 0;
  if (!paced) {
    windowOpen_ = false;
    setHeld(false);
    return;
  }
  if (waiting_ > 0) {
    lastArrival_ = now;
  }
  // A window closes when its time is up or as soon as the client's bytes arrive.
  if (windowOpen_ && (now >= windowEnd_ || waiting_ > waitingAtWindow_)) {
    windowOpen_ = false;
    setHeld(true);
    nextWindow_ = now + PacedQueue::kCharacterTime;
  }
  if (windowOpen_) {
    return;
  }
  if (waiting_ > 0) {
    setHeld(true);
  } else if (now - lastArrival_ >= kQuietSpell) {
    setHeld(false);
  }
  if (held_ && waiting_ <= 1 && now >= nextWindow_) {
    setHeld(false);
    if (!held_) {
      windowOpen_ = true;
      windowEnd_ = now + windowLength(now);
      // One character may already wait when the window opens, so only a rise above this count
      // shows that the client has written.
      waitingAtWindow_ = waiting_;
    }
  }
}

SenderGate::Clock::duration SenderGate::untilNextChange(Clock::time_point now) const {
  if (!paced_) {
    return Clock::duration::max();
  }
  if (windowOpen_) {
    return std::max(windowEnd_ - now, Clock::duration::zero());
  }
  if (!held_ || waiting_ > 1) {
    return Clock::duration::max();
  }
  auto wait = std::max(nextWindow_ - now, Clock::duration::zero());
  if (waiting_ == 0) {
    wait = std::min(wait, std::max(lastArrival_ + kQuietSpell - now, Clock::duration::zero()));
  }
  return wait;
}

SenderGate::Clock::duration SenderGate::windowLength(Clock::time_point now) const {
  Clock::duration window = kWindow;
  // After 25 ms of quiet the length doubles twice, from 50 to 200 microseconds; it reaches the
  // maximum at 50 ms.
  for (auto quiet = now - lastArrival_; quiet >= kPatience && window < kMaxWindow;
       quiet -= kPatience) {
    window *= 2;
  }
  return std::min<Clock::duration>(window, kMaxWindow);
}

void SenderGate::setHeld(bool hold) {
  // When the terminal refuses, the state stays as it was and the next turn tries again.
  if (hold != held_ && pty_.holdSlaveOutput(hold)) {
    held_ = hold;
  }
}

}  // namespace ktsim
