/*
 * Keeps waiting bytes in one buffer and their timing separately as runs of back-to-back
 * characters. The run counts add up to size(), so pushing, popping and rescheduling must change
 * both sides together. Callers can ask how many characters have passed, read that many from the
 * front and then pop them.
 */
#include "paced_queue.h"

#include <algorithm>

namespace ktsim {

void PacedQueue::push(std::string_view bytes, Clock::time_point handedOver) {
  if (bytes.empty()) {
    return;
  }
  // Bytes before the offset are dropped once they make up half of the buffer, so that
  // every byte is moved at most once on average.
  if (sent_ > 0 && sent_ >= bytes_.size() / 2) {
    bytes_.erase(0, sent_);
    sent_ = 0;
  }
  bytes_ += bytes;
  // lineFree_ is when the last scheduled character passes. It outlives the runs when characters
  // are popped early, so a new run still waits for it.
  if (handedOver <= lineFree_ && !runs_.empty()) {
    runs_.back().count += bytes.size();  // the line is busy: they follow without a gap
  } else {
    runs_.push_back(Run{std::max(handedOver, lineFree_) + kCharacterTime, bytes.size()});
  }
  const Run& last = runs_.back();
  lineFree_ = last.firstPasses + kCharacterTime * static_cast<Clock::rep>(last.count - 1);
}

std::size_t PacedQueue::passed(Clock::time_point now) const {
  std::size_t count = 0;
  for (const Run& run : runs_) {
    if (now < run.firstPasses) {
      break;
    }
    // The first character passes at firstPasses itself, hence the + 1: 2.5 character times later,
    // three have passed.
    const auto steps = static_cast<std::size_t>((now - run.firstPasses) / kCharacterTime) + 1;
    if (steps < run.count) {
      return count + steps;
    }
    count += run.count;
  }
  return count;
}

std::string_view PacedQueue::front(std::size_t count) const {
  return std::string_view(bytes_).substr(sent_, std::min(count, size()));
}

void PacedQueue::pop(std::size_t count) {
  count = std::min(count, size());
  sent_ += count;
  while (count > 0) {
    Run& run = runs_.front();
    const std::size_t taken = std::min(count, run.count);
    run.count -= taken;
    // The rest of the run keeps its original schedule, since its new first character was due this
    // much later.
    run.firstPasses += kCharacterTime * static_cast<Clock::rep>(taken);
    count -= taken;
    if (run.count == 0) {
      runs_.pop_front();
    }
  }
  if (empty()) {
    bytes_.clear();
    sent_ = 0;
  }
}

void PacedQueue::clear() {
  // Swapping with a new string releases the buffer, whereas clear() may keep its capacity.
  std::string().swap(bytes_);
  sent_ = 0;
  runs_.clear();
  lineFree_ = {};
}

void PacedQueue::reschedule(Clock::time_point now) {
  const std::size_t waiting = size();
  runs_.clear();
  lineFree_ = {};
  if (waiting > 0) {
    runs_.push_back(Run{now + kCharacterTime, waiting});
    lineFree_ = now + kCharacterTime * static_cast<Clock::rep>(waiting);
  }
}

}  // namespace ktsim
