#include "kt47200m_sim/groups_on_air.h"

#include <algorithm>

#include "kt47200m_sim/server.h"

namespace ktsim {

namespace {

// The schedule is asked a little after a group's beginning, so that rounding of the times
// never gives the group before.
constexpr double kAskAfter = kGroupSeconds * 1e-4;

}  // namespace

mpx::SignalSwitches signalSwitchesOf(const Generator& generator) {
  mpx::SignalSwitches on;
  on.pilot = generator.switchOn(Switch::PILOT);
  on.stereo = generator.switchOn(Switch::STEREO);
  on.st1l = generator.switchOn(Switch::ST1L);
  on.st1r = generator.switchOn(Switch::ST1R);
  on.st2l = generator.switchOn(Switch::ST2L);
  on.st2r = generator.switchOn(Switch::ST2R);
  on.sk = generator.switchOn(Switch::SK);
  on.bk = generator.switchOn(Switch::BK);
  on.dk = generator.switchOn(Switch::DK);
  return on;
}

std::optional<rds::GroupBytes> OnAirProgram::nextGroup(const Generator& generator, double t) {
  // The group after the last one sent is the earliest that may follow it.
  const double at = last_.slot > 0 ? std::max(t, last_.groupBegan + kGroupSeconds) : t;
  last_ = generator.onAir(at + kAskAfter);
  if (last_.slot == 0) {
    return std::nullopt;
  }
  const std::optional<Slot> stored = generator.slot(last_.slot);
  const std::size_t from = last_.group * kGroupBytes;
  if (!stored || from + kGroupBytes > stored->data.size()) {
    last_ = {};
    return std::nullopt;
  }
  rds::GroupBytes group{};
  const auto begin = stored->data.begin() + static_cast<std::ptrdiff_t>(from);
  std::copy(begin, begin + static_cast<std::ptrdiff_t>(kGroupBytes), group.begin());
  return group;
}

ServerOnAir::ServerOnAir(Server& server)
    : server_(server), began_(server.withGenerator([](const Generator& generator) {
        return generator.clock().now();
      })) {}

std::optional<rds::GroupBytes> ServerOnAir::NextGroup() {
  const double t = began_ + static_cast<double>(groups_) * kGroupSeconds;
  ++groups_;
  return server_.withGenerator(
      [this, t](const Generator& generator) { return program_.nextGroup(generator, t); });
}

}  // namespace ktsim
