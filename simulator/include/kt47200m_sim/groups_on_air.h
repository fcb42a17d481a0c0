// The groups on air now and the switches that shape the signal, as the generator holds
// them: the selected slot is sent from its first group on and over and over; a new
// selection, a new upload into the slot or RESET starts afresh with the next group.
#ifndef KT47200M_SIM_GROUPS_ON_AIR_H
#define KT47200M_SIM_GROUPS_ON_AIR_H

#include <cstddef>
#include <optional>
#include <vector>

#include "kt47200m_sim/generator.h"
#include "mpx/group_source.h"
#include "mpx/signal_switches.h"

namespace ktsim {

class Server;

mpx::SignalSwitches signalSwitchesOf(const Generator& generator);

// Follows the generator from one group to the next; needs the generator's lock held by the
// caller (Server::withGenerator).
class OnAirProgram {
 public:
  std::optional<rds::GroupBytes> nextGroup(const Generator& generator);

 private:
  int slot_ = 0;
  std::vector<std::uint8_t> data_;
  std::size_t next_ = 0;
};

// The groups on air of a running server, each taken under the server's lock.
class ServerOnAir final : public mpx::GroupSource {
 public:
  explicit ServerOnAir(Server& server) : server_(server) {}
  // NOLINTNEXTLINE(readability-identifier-naming): the renderer's interface
  std::optional<rds::GroupBytes> NextGroup() override;

 private:
  Server& server_;
  OnAirProgram program_;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_GROUPS_ON_AIR_H
