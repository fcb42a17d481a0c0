// The groups on air and the switches that shape the signal, as the generator holds them.
// The signal has a time of its own: its group k begins k group times after the moment of
// the generator's clock at which the signal began, and carries the group the generator's
// schedule has on air then (on_air_schedule.h). So the signal follows each slot's passes
// and its next slot, and a new selection, a new upload into the slot on air or RESET
// shows with the next group that begins after it.
#ifndef KT47200M_SIM_GROUPS_ON_AIR_H
#define KT47200M_SIM_GROUPS_ON_AIR_H

#include <cstddef>
#include <optional>

#include "kt47200m_sim/generator.h"
#include "mpx/group_source.h"
#include "mpx/signal_switches.h"

namespace ktsim {

class Server;

mpx::SignalSwitches signalSwitchesOf(const Generator& generator);

// Follows the generator's schedule from one group of the signal to the next; needs the
// generator's lock held by the caller (Server::withGenerator).
class OnAirProgram {
 public:
  // The group that begins at simulated time `t`, or nothing while no program is on air.
  // A signal that lags behind the clock (a selection made after its group `t` was due but
  // before it was sent) still sends each group once: never the group it sent last again.
  std::optional<rds::GroupBytes> nextGroup(const Generator& generator, double t);

 private:
  OnAir last_;
};

// The groups on air of a running server, each taken under the server's lock. The signal
// begins at the generator clock's time when this is made.
class ServerOnAir final : public mpx::GroupSource {
 public:
  explicit ServerOnAir(Server& server);
  // NOLINTNEXTLINE(readability-identifier-naming): the renderer's interface
  std::optional<rds::GroupBytes> NextGroup() override;

  // The generator clock's time at which the signal began.
  [[nodiscard]] double began() const { return began_; }

 private:
  Server& server_;
  double began_;
  std::size_t groups_ = 0;  // groups sent so far
  OnAirProgram program_;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_GROUPS_ON_AIR_H
