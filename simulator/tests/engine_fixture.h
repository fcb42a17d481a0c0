// A protocol engine on its own generator, fed straight from the test.
#ifndef KT47200M_SIM_TESTS_ENGINE_FIXTURE_H
#define KT47200M_SIM_TESTS_ENGINE_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kt47200m_sim/faults.h"
#include "kt47200m_sim/generator.h"
#include "kt47200m_sim/protocol_engine.h"
#include "kt47200m_sim/sim_clock.h"

namespace ktsim::testing {

inline const std::string kAck(1, '\x11');

class EngineTest : public ::testing::Test {
 protected:
  static constexpr int kMemory = 1000;

  // The transmission stands still: a selected program stays on air however long a test
  // takes.
  EngineTest() { gen.setClock(std::make_shared<const SimClock>(0.0)); }

  std::string send(std::string_view bytes) { return engine.feed(bytes, faults); }

  // Puts a program straight into the generator.
  void storeDirectly(int slot, const std::string& name, int bytes, int times = 1, int next = 0) {
    ASSERT_EQ(gen.store(slot, Slot{name, times, next, std::vector<std::uint8_t>(bytes, 0x5A)}),
              StoreResult::Stored);
  }

  Generator gen{kMemory};
  ProtocolEngine engine{gen};
  Faults faults;
};

// "PROG slot length times next name " followed by the data as hex digits and CR LF.
std::string uploadLine(int slot, const std::vector<std::uint8_t>& data, int times, int next,
                       const std::string& name);
// The header alone, with its final blank.
std::string uploadHeader(int slot, std::size_t length, int times, int next,
                         const std::string& name);
// Two upper-case hexadecimal digits per byte.
std::string hexDigits(const std::vector<std::uint8_t>& data);

}  // namespace ktsim::testing

#endif  // KT47200M_SIM_TESTS_ENGINE_FIXTURE_H
