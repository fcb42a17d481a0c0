/*
 * Holds the simulated generator's state: carrier frequencies, signal switches, stored programs and
 * the schedule that tells which slot is on the air at a given time. Setters refuse bad input
 * through their result and then change nothing. The schedule learns lengths, repeats and
 * successors from timings(), which reads the slots as they are at that moment. So store() and
 * erase() settle the schedule up to the clock's present time before they touch a slot, and restart
 * it when the slot they change is its anchor.
 */
#include "kt47200m_sim/generator.h"

#include <cmath>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace ktsim {

namespace {

std::size_t switchIndex(Switch which) {
  return static_cast<std::size_t>(which);
}

std::size_t carrierIndex(Carrier which) {
  return which == Carrier::A ? 0 : 1;
}

}  // namespace

std::string_view switchName(Switch which) {
  switch (which) {
    case Switch::SK:
      return "SK";
    case Switch::BK:
      return "BK";
    case Switch::DK:
      return "DK";
    case Switch::ST1L:
      return "ST1L";
    case Switch::ST1R:
      return "ST1R";
    case Switch::ST2L:
      return "ST2L";
    case Switch::ST2R:
      return "ST2R";
    case Switch::STEREO:
      return "STEREO";
    case Switch::PILOT:
      return "PILOT";
  }
  return "";
}

Generator::Generator(int memoryBytes) : memoryBytes_(memoryBytes) {
  if (memoryBytes < 0) {
    throw std::invalid_argument("program memory size must not be negative");
  }
  reset();
}

// Restores the factory state but keeps the memory size and the clock. Slot 0 means that no program
// is transmitted.
void Generator::reset() {
  frequencyTenths_ = {kFactoryFrequencyATenths, kFactoryFrequencyBTenths};
  active_ = Carrier::A;
  switches_.fill(false);
  switches_[switchIndex(Switch::PILOT)] = true;
  switches_[switchIndex(Switch::STEREO)] = true;
  schedule_.start(0, clock_->now());
  for (auto& slot : slots_) {
    slot.reset();
  }
}

int Generator::frequencyTenths(Carrier which) const {
  return frequencyTenths_[carrierIndex(which)];
}

double Generator::frequencyMHz(Carrier which) const {
  return frequencyTenths(which) / 10.0;
}

bool Generator::setFrequencyTenths(Carrier which, int tenths) {
  if (tenths < kMinFrequencyTenths || tenths > kMaxFrequencyTenths) {
    return false;
  }
  frequencyTenths_[carrierIndex(which)] = tenths;
  return true;
}

bool Generator::setFrequencyMHz(Carrier which, double mhz) {
  // Checked before rounding, so a value just outside the range is refused instead of rounded onto
  // its edge, and lround() never sees NaN or infinity. Inside the range 98.54 becomes 985 tenths.
  if (!std::isfinite(mhz) || mhz < kMinFrequencyTenths / 10.0 || mhz > kMaxFrequencyTenths / 10.0) {
    return false;
  }
  return setFrequencyTenths(which, static_cast<int>(std::lround(mhz * 10.0)));
}

bool Generator::switchOn(Switch which) const {
  return switches_[switchIndex(which)];
}

void Generator::setSwitch(Switch which, bool on) {
  switches_[switchIndex(which)] = on;
}

bool Generator::selectProgram(int slot) {
  if (slot != 0 && !hasSlot(slot)) {
    return false;
  }
  schedule_.start(slot, clock_->now());
  return true;
}

SlotTimings Generator::timings() const {
  // The function returned refers to this generator and must not outlive it.
  return [this](int number) -> std::optional<SlotTiming> {
    if (!hasSlot(number)) {
      return std::nullopt;
    }
    const Slot& stored = *slots_[number];
    // The division counts whole groups only; leftover bytes at the end of the data are not timed.
    return SlotTiming{stored.data.size() / kGroupBytes, stored.times, stored.next};
  };
}

OnAir Generator::onAir(double t) const {
  return schedule_.at(timings(), t);
}

void Generator::settle() {
  schedule_.settle(timings(), clock_->now());
}

void Generator::setClock(std::shared_ptr<const SimClock> clock) {
  if (!clock) {
    return;
  }
  // Settled while the old clock is still in place, because its times need not mean anything on the
  // new one. The anchor slot then starts afresh at the new clock's present time.
  settle();
  const int onAirSlot = schedule_.anchorSlot();
  clock_ = std::move(clock);
  schedule_.start(onAirSlot, clock_->now());
}

StoreResult Generator::store(int slot, Slot program) {
  const StoreResult verdict = admits(slot, program, program.bytes());
  if (verdict == StoreResult::Stored) {
    settle();
    slots_[slot] = std::move(program);
    if (schedule_.anchorSlot() == slot) {
      schedule_.start(slot, clock_->now());
    }
  }
  return verdict;
}

// The first failing check decides the result. The size comes from `bytes`, not from the program's
// data, so it can be judged without the data. `next` may name a slot that is still empty.
StoreResult Generator::admits(int slot, const Slot& program, int bytes) const {
  if (!validSlot(slot)) {
    return StoreResult::BadSlot;
  }
  if (program.times < 0 || program.times > kMaxTimes) {
    return StoreResult::BadTimes;
  }
  if (program.next < 0 || program.next > kMaxSlot) {
    return StoreResult::BadNext;
  }
  if (!validProgramName(program.name)) {
    return StoreResult::BadName;
  }
  if (bytes <= 0) {
    return StoreResult::NoData;
  }
  // The program being replaced gives its memory back: with 100 bytes free and 300 in the slot, 400
  // fit and 401 do not.
  const int freedBytes = hasSlot(slot) ? slots_[slot]->bytes() : 0;
  if (bytes > freeBytes() + freedBytes) {
    return StoreResult::NoMemory;
  }
  return StoreResult::Stored;
}

bool Generator::erase(int slot) {
  if (!hasSlot(slot)) {
    return false;
  }
  settle();
  slots_[slot].reset();
  // An erased anchor leaves nothing to transmit, so the schedule goes to slot 0.
  if (schedule_.anchorSlot() == slot) {
    schedule_.start(0, clock_->now());
  }
  return true;
}

bool Generator::hasSlot(int slot) const {
  return validSlot(slot) && slots_[slot].has_value();
}

std::optional<Slot> Generator::slot(int slot) const {
  if (!hasSlot(slot)) {
    return std::nullopt;
  }
  return slots_[slot];
}

std::vector<int> Generator::storedSlots() const {
  std::vector<int> numbers;
  for (int number = 1; number <= kMaxSlot; ++number) {
    if (slots_[number]) {
      numbers.push_back(number);
    }
  }
  return numbers;
}

int Generator::usedBytes() const {
  return std::accumulate(
      slots_.begin(), slots_.end(), 0,
      [](int sum, const std::optional<Slot>& slot) { return slot ? sum + slot->bytes() : sum; });
}

// The clock is not compared, and of the schedule only what program() gives.
bool Generator::operator==(const Generator& other) const {
  return memoryBytes_ == other.memoryBytes_ && frequencyTenths_ == other.frequencyTenths_ &&
         active_ == other.active_ && switches_ == other.switches_ && slots_ == other.slots_ &&
         program() == other.program();
}

bool validProgramName(std::string_view name) {
  if (name.size() > Generator::kMaxNameLength) {
    return false;
  }
  for (const char c : name) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters. Blanks are refused because they separate the fields of an upload
    // header; an empty name passes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) {
      return false;
    }
  }
  return true;
}

}  // namespace ktsim
