// The model of the simulated generator: carriers, signal switches, the transmitted
// program and the program slots in a fixed program memory. Plain data, no threads;
// the line server guards it with its own mutex. The transmitted program follows the
// generator's clock: a selected slot hands over to its next slot after its passes
// (on_air_schedule.h).
#ifndef KT47200M_SIM_GENERATOR_H
#define KT47200M_SIM_GENERATOR_H

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kt47200m_sim/on_air_schedule.h"
#include "kt47200m_sim/sim_clock.h"

namespace ktsim {

enum class Carrier { A, B };

// The nine signal switches, in the order the status line reports them.
enum class Switch { SK, BK, DK, ST1L, ST1R, ST2L, ST2R, STEREO, PILOT };

inline constexpr std::array<Switch, 9> kAllSwitches = {
    Switch::SK,   Switch::BK,   Switch::DK,     Switch::ST1L,  Switch::ST1R,
    Switch::ST2L, Switch::ST2R, Switch::STEREO, Switch::PILOT,
};

// The keyword of a switch as it appears in commands and in the status line.
std::string_view switchName(Switch which);

// A program name in wire form: at most 8 bytes, none of them blank, a control byte or DEL.
bool validProgramName(std::string_view name);

// One stored program: a run of RDS group bytes with its name and sequencing.
struct Slot {
  std::string name;  // wire form: 0 to 8 characters, none of them blank or a control byte
  int times = 0;     // number of transmissions, 0 = endless
  int next = 0;      // slot that follows, 0 = none
  std::vector<std::uint8_t> data;

  int bytes() const { return static_cast<int>(data.size()); }
  bool operator==(const Slot&) const = default;
};

// Why a store was refused (or that it succeeded).
enum class StoreResult { Stored, BadSlot, BadTimes, BadNext, BadName, NoData, NoMemory };

class Generator {
 public:
  static constexpr int kDefaultMemoryBytes = 32768;
  static constexpr int kMaxSlot = 63;
  static constexpr int kMaxTimes = 99;
  static constexpr std::size_t kMaxNameLength = 8;
  // Frequencies are kept in tenths of a MHz.
  static constexpr int kMinFrequencyTenths = 875;
  static constexpr int kMaxFrequencyTenths = 1080;
  static constexpr int kFactoryFrequencyATenths = 875;
  static constexpr int kFactoryFrequencyBTenths = 1080;

  // Throws std::invalid_argument for a negative memory size.
  explicit Generator(int memoryBytes = kDefaultMemoryBytes);

  // Back to factory settings: frequencies 87.5 and 108.0 MHz, carrier A active, pilot
  // tone and stereo multiplexer on, every other switch off, no program transmitted,
  // every slot empty. The memory size stays.
  void reset();

  int frequencyTenths(Carrier which) const;
  double frequencyMHz(Carrier which) const;
  // Both return false and change nothing when the value lies outside 87.5 to 108.0 MHz.
  bool setFrequencyTenths(Carrier which, int tenths);
  bool setFrequencyMHz(Carrier which, double mhz);

  Carrier activeCarrier() const { return active_; }
  void setActiveCarrier(Carrier which) { active_ = which; }

  bool switchOn(Switch which) const;
  void setSwitch(Switch which, bool on);

  // The slot on air now, 0 = none: the selected slot, or the one its chain has reached.
  int program() const { return onAir(clock_->now()).slot; }
  // Slot 0 switches programs off; 1 to 63 must hold a program, whose first pass begins
  // now. False changes nothing.
  bool selectProgram(int slot);

  // What is on air at simulated time `t` of clock() (on_air_schedule.h).
  OnAir onAir(double t) const;
  // The clock the transmission runs on; real time unless setClock() gave another.
  const SimClock& clock() const { return *clock_; }
  // Runs the transmission on `clock` from now on: the slot on air begins afresh at the
  // new clock's present time. A null clock changes nothing.
  void setClock(std::shared_ptr<const SimClock> clock);

  // Stores a program in slot 1 to 63, replacing what the slot held (its bytes count as
  // free for this store); replacing the slot on air starts it afresh with its new groups.
  // Anything but Stored leaves the generator unchanged.
  StoreResult store(int slot, Slot program);
  // What store() would say to `program` if it held `bytes` bytes of data (its own data
  // are not looked at). Changes nothing.
  StoreResult admits(int slot, const Slot& program, int bytes) const;
  // Empties a slot; true when it held a program. Deleting the slot on air switches
  // programs off.
  bool erase(int slot);

  bool hasSlot(int slot) const;
  std::optional<Slot> slot(int slot) const;
  // Numbers of the occupied slots, ascending.
  std::vector<int> storedSlots() const;

  int memoryBytes() const { return memoryBytes_; }
  int usedBytes() const;
  int freeBytes() const { return memoryBytes_ - usedBytes(); }

  // Same settings, slots and program on air; the clocks are not compared.
  bool operator==(const Generator& other) const;

 private:
  static bool validSlot(int slot) { return slot >= 1 && slot <= kMaxSlot; }
  SlotTimings timings() const;
  // Anchors the schedule at the present, before the slots change.
  void settle();

  int memoryBytes_;
  std::array<int, 2> frequencyTenths_{};
  Carrier active_ = Carrier::A;
  std::array<bool, kAllSwitches.size()> switches_{};
  std::shared_ptr<const SimClock> clock_ = std::make_shared<const SimClock>();
  OnAirSchedule schedule_;
  std::array<std::optional<Slot>, kMaxSlot + 1> slots_;  // index 0 unused
};

}  // namespace ktsim

#endif  // KT47200M_SIM_GENERATOR_H
