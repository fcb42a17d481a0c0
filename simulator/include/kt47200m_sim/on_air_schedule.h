// What the generator transmits over time: the slot on air and the group of it on air.
//
// A selected slot sends its groups one after the other at the RDS bit rate (1187.5 bit/s,
// 104 bits a group), the whole sequence `times` times, and then hands over to its `next`
// slot, which begins at once with its first group. A slot with `times` 0 repeats endlessly.
// The chain ends, and nothing is on air, when a slot that has run out has `next` 0 or a
// `next` slot that is empty.
//
// The schedule keeps only where the chain was started: a slot and the moment its first
// pass began. Everything later follows from the slots as they are when asked, so a slot
// stored or deleted further down the chain counts from then on. The generator re-anchors
// the schedule (settle()) before every change to its slots, so that what went on air
// before the change stays as it was.
//
// Times are simulated seconds of the generator's clock (sim_clock.h). Asked for a time
// before the anchor, the schedule answers as at the anchor.
//
// For code that renders the signal: Generator::onAir(t) gives the OnAir of any time t;
// the group's 13 bytes are Generator::slot(onAir.slot)->data at onAir.group * 13, and the
// next group on air begins at onAir.groupBegan + kGroupSeconds.
#ifndef KT47200M_SIM_ON_AIR_SCHEDULE_H
#define KT47200M_SIM_ON_AIR_SCHEDULE_H

#include <cstddef>
#include <functional>
#include <optional>

namespace ktsim {

// Bits of one RDS group, and the seconds it takes on air at 1187.5 bit/s.
inline constexpr std::size_t kGroupBytes = 13;
inline constexpr int kGroupBits = 104;
inline constexpr double kGroupSeconds = kGroupBits / 1187.5;

// What the schedule needs of a stored slot.
struct SlotTiming {
  std::size_t groups = 0;  // groups in the slot's sequence; 0 sends nothing
  int times = 0;           // passes, 0 = endless
  int next = 0;            // slot that follows, 0 = none
};

// The stored slot's timing, or nothing for an empty slot.
using SlotTimings = std::function<std::optional<SlotTiming>(int slot)>;

struct OnAir {
  int slot = 0;             // slot on air, 0 = none (all other fields then 0)
  int pass = 0;             // its pass under way, from 0
  std::size_t group = 0;    // index of the group on air in the slot's sequence
  double slotBegan = 0.0;   // when the slot's first pass began
  double groupBegan = 0.0;  // when the group on air began
};

class OnAirSchedule {
 public:
  // `slot` (0 = none) begins its first pass at `at`.
  void start(int slot, double at);

  // The slot that began at the anchor, and when.
  [[nodiscard]] int anchorSlot() const { return slot_; }
  [[nodiscard]] double anchorTime() const { return began_; }

  // What is on air at `t`, the slots taken from `slots`.
  [[nodiscard]] OnAir at(const SlotTimings& slots, double t) const;

  // Moves the anchor to the slot on air at `t` and the time it began; nothing on air at
  // `t` leaves the schedule at none.
  void settle(const SlotTimings& slots, double t);

  bool operator==(const OnAirSchedule&) const = default;

 private:
  int slot_ = 0;
  double began_ = 0.0;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_ON_AIR_SCHEDULE_H
