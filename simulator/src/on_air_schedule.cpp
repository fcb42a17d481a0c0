/*
 * Works out which slot of a chain is on air at a given time, from one starting slot and the time
 * it began. at() follows the `next` links and adds up slot lengths until it reaches the slot that
 * covers the time; settle() makes that slot the new start. A chain that ends, or meets a missing
 * or empty slot, gives a default OnAir.
 */
#include "kt47200m_sim/on_air_schedule.h"

#include <array>
#include <cmath>

namespace ktsim {

namespace {

constexpr int kSlotCount = 64;  // slot numbers 0 to 63

// Where a pass-through of the chain is.
OnAir within(int slot, const SlotTiming& timing, double began, double t) {
  // A time before the start counts as the start. With 4 groups, index 9 is pass 2, group 1.
  const double elapsed = t > began ? t - began : 0.0;
  const auto index = static_cast<std::size_t>(std::floor(elapsed / kGroupSeconds));
  OnAir air;
  air.slot = slot;
  air.pass = static_cast<int>(index / timing.groups);
  air.group = index % timing.groups;
  air.slotBegan = began;
  air.groupBegan = began + static_cast<double>(index) * kGroupSeconds;
  return air;
}

}  // namespace

void OnAirSchedule::start(int slot, double at) {
  slot_ = slot;
  began_ = at;
}

OnAir OnAirSchedule::at(const SlotTimings& slots, double t) const {
  int slot = slot_;
  double began = began_;
  // When each slot last began in this walk: a slot met again closes a loop, whose whole
  // rounds are skipped at once.
  std::array<double, kSlotCount> seenAt{};
  std::array<bool, kSlotCount> seen{};
  bool skipped = false;
  while (slot > 0 && slot < kSlotCount) {
    const std::optional<SlotTiming> timing = slots(slot);
    if (!timing || timing->groups == 0) {
      return {};
    }
    const auto index = static_cast<std::size_t>(slot);
    if (seen.at(index) && !skipped) {
      // With a round of 30 s, `began` at 60 and `t` at 200, four rounds are skipped and `began`
      // becomes 180. Less than a round is then left to walk, so one skip is enough.
      const double round = began - seenAt.at(index);
      if (round > 0.0 && t - began > round) {
        began += std::floor((t - began) / round) * round;
      }
      skipped = true;
    }
    seen.at(index) = true;
    seenAt.at(index) = began;
    const double length =
        static_cast<double>(timing->groups) * kGroupSeconds * static_cast<double>(timing->times);
    // Zero times means repeating without end; its length is 0, so it needs its own test.
    if (timing->times == 0 || t < began + length) {
      return within(slot, *timing, began, t);
    }
    began += length;
    slot = timing->next;
  }
  return {};
}

void OnAirSchedule::settle(const SlotTimings& slots, double t) {
  const OnAir air = at(slots, t);
  if (air.slot == 0) {
    start(0, t);
  } else {
    start(air.slot, air.slotBegan);
  }
}

}  // namespace ktsim
