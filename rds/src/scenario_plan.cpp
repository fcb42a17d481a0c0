#include <optional>
#include <vector>

#include "rds/scenario.h"

namespace rds {

std::optional<std::vector<PlacedPhase>> PlaceScenario(const Scenario& scenario, int first_slot,
                                                      bool loop) {
  constexpr int kLastSlot = 63;
  const auto count = static_cast<int>(scenario.phases.size());
  if (first_slot < 1 || count < 1 || first_slot > kLastSlot - count + 1) {
    return std::nullopt;
  }
  std::vector<PlacedPhase> placed;
  double start = 0.0;
  for (int i = 0; i < count; ++i) {
    const ScenarioPhase& phase = scenario.phases[static_cast<std::size_t>(i)];
    PlacedPhase p;
    p.slot = first_slot + i;
    const bool last = i + 1 == count;
    p.next = !last ? p.slot + 1 : (loop ? first_slot : 0);
    if (phase.times == 0) {
      p.next = 0;  // an endless slot hands over to nothing
    }
    p.start = start;
    p.end = start + phase.Seconds();
    start = p.end;
    placed.push_back(p);
  }
  return placed;
}

}  // namespace rds
