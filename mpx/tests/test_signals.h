// Signals for the renderer's tests: rendering a number of seconds, and a varied group
// sequence.
#ifndef MPX_TESTS_TEST_SIGNALS_H
#define MPX_TESTS_TEST_SIGNALS_H

#include <cstdint>
#include <vector>

#include "mpx/renderer.h"
#include "mpx/signal_switches.h"
#include "rds/group.h"

namespace mpx_test {

// `groups` groups with information words from a fixed pseudo-random run, versions A and B
// mixed, with their check words.
inline std::vector<std::uint8_t> VariedGroups(int groups) {
  std::vector<std::uint8_t> bytes;
  std::uint32_t state = 12345;
  for (int g = 0; g < groups; ++g) {
    rds::Group group;
    for (auto& block : group.blocks) {
      state = state * 1664525U + 1013904223U;
      block = static_cast<std::uint16_t>(state >> 16U);
    }
    const rds::GroupBytes packed = rds::PackGroup(group);
    bytes.insert(bytes.end(), packed.begin(), packed.end());
  }
  return bytes;
}

inline std::vector<float> Render(const mpx::SignalPlan& plan, const mpx::SignalSwitches& on,
                                 std::vector<std::uint8_t> groups, double seconds) {
  mpx::LoopedSequence source(std::move(groups));
  mpx::Renderer renderer(plan, source);
  renderer.SetSwitches(on);
  std::vector<float> samples(static_cast<std::size_t>(seconds * plan.rate));
  renderer.Render(samples);
  return samples;
}

}  // namespace mpx_test

#endif  // MPX_TESTS_TEST_SIGNALS_H
