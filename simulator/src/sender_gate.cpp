#include "sender_gate.h"

#include <algorithm>
#include <thread>

namespace ktsim {

std::size_t SenderGate::update(bool paced, Clock::time_point now) {
  paced_ = paced;
  waiting_ = paced ? pty_.pendingFromSlave() : 0;
  if (waiting_ > 0) {
    lastArrival_ = now;
    setHeld(true);
  } else if (!paced || now - lastArrival_ >= kQuietSpell) {
    setHeld(false);
  }
  return waiting_;
}

bool SenderGate::windowDue(Clock::time_point now) const {
  return windowsDue() && now >= nextWindow_;
}

int SenderGate::millisecondsUntilWindow(Clock::time_point now) const {
  if (!windowsDue()) {
    return -1;
  }
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextWindow_ - now);
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
}

void SenderGate::openWindow(Clock::time_point now) {
  auto window = std::chrono::duration_cast<std::chrono::microseconds>(kWindow);
  for (auto quiet = now - lastArrival_; quiet >= kPatience && window < kMaxWindow;
       quiet -= kPatience) {
    window *= 2;
  }
  setHeld(false);
  std::this_thread::sleep_for(std::min(window, kMaxWindow));
  setHeld(true);
  nextWindow_ = Clock::now() + LinePacer::kCharacterTime;
}

void SenderGate::setHeld(bool hold) {
  // When the terminal refuses, the state stays as it was and the next turn tries again.
  if (hold != held_ && pty_.holdSlaveOutput(hold)) {
    held_ = hold;
  }
}

}  // namespace ktsim
