#include "kt47200m_sim/groups_on_air.h"

#include <algorithm>

#include "kt47200m_sim/server.h"

namespace ktsim {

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

std::optional<rds::GroupBytes> OnAirProgram::nextGroup(const Generator& generator) {
  const int slot = generator.program();
  const std::optional<Slot> stored = slot > 0 ? generator.slot(slot) : std::nullopt;
  if (!stored || stored->data.size() < rds::kGroupBytes) {
    slot_ = 0;
    data_.clear();
    return std::nullopt;
  }
  if (slot != slot_ || stored->data != data_) {
    slot_ = slot;
    data_ = stored->data;
    next_ = 0;
  }
  const std::size_t whole = data_.size() - data_.size() % rds::kGroupBytes;
  if (next_ + rds::kGroupBytes > whole) {
    next_ = 0;
  }
  rds::GroupBytes group{};
  const auto from = data_.begin() + static_cast<std::ptrdiff_t>(next_);
  std::copy(from, from + rds::kGroupBytes, group.begin());
  next_ += rds::kGroupBytes;
  return group;
}

std::optional<rds::GroupBytes> ServerOnAir::NextGroup() {
  return server_.withGenerator(
      [this](const Generator& generator) { return program_.nextGroup(generator); });
}

}  // namespace ktsim
