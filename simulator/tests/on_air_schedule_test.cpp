#include "kt47200m_sim/on_air_schedule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "kt47200m_sim/generator.h"
#include "kt47200m_sim/sim_clock.h"

namespace ktsim::testing {
namespace {

// Seconds that `groups` groups take on air.
double groupsLater(double groups) {
  return groups * kGroupSeconds;
}

// A generator on a stopped clock that the test moves.
class OnAirTest : public ::testing::Test {
 protected:
  OnAirTest() { gen.setClock(clock); }

  void store(int slot, int groups, int times, int next) {
    ASSERT_EQ(gen.store(slot, Slot{"S" + std::to_string(slot), times, next,
                                   std::vector<std::uint8_t>(groups * kGroupBytes, 0x5A)}),
              StoreResult::Stored);
  }
  // Moves the clock to `groups` group times after the start of the test. The tests look
  // at moments a little after a group begins, clear of rounding at the boundary.
  void at(double groups) { clock->advance(groupsLater(groups) - clock->now()); }

  std::shared_ptr<SimClock> clock = std::make_shared<SimClock>(0.0);
  Generator gen{4000};
};

struct Moment {
  double groups;  // group times after the selection
  int slot;
  int pass;
  std::size_t group;
};

void expectMoments(Generator& gen, double start, const std::vector<Moment>& moments) {
  for (const Moment& m : moments) {
    const OnAir air = gen.onAir(start + groupsLater(m.groups));
    EXPECT_EQ(air.slot, m.slot) << "at " << m.groups << " groups";
    EXPECT_EQ(air.pass, m.pass) << "at " << m.groups << " groups";
    EXPECT_EQ(air.group, m.group) << "at " << m.groups << " groups";
  }
}

TEST_F(OnAirTest, AChainIsTransmittedInOrderWithEachSlotsPasses) {
  store(1, 10, 2, 2);  // 20 group times
  store(2, 5, 1, 3);   // 5
  store(3, 4, 3, 0);   // 12, then nothing
  ASSERT_TRUE(gen.selectProgram(1));
  expectMoments(gen, 0.0,
                {{0.0, 1, 0, 0},
                 {9.5, 1, 0, 9},
                 {10.01, 1, 1, 0},
                 {19.99, 1, 1, 9},
                 {20.01, 2, 0, 0},
                 {24.5, 2, 0, 4},
                 {25.01, 3, 0, 0},
                 {36.9, 3, 2, 3},
                 {37.01, 0, 0, 0},
                 {1e6, 0, 0, 0}});
  const OnAir second = gen.onAir(groupsLater(21.5));
  EXPECT_NEAR(second.slotBegan, groupsLater(20), 1e-9);
  EXPECT_NEAR(second.groupBegan, groupsLater(21), 1e-9);
}

TEST_F(OnAirTest, AChainThatLeadsBackLoopsForever) {
  store(4, 3, 1, 5);
  store(5, 2, 2, 4);  // a round of 7 group times
  ASSERT_TRUE(gen.selectProgram(4));
  const double rounds = 7.0 * 1000000;
  expectMoments(gen, 0.0,
                {{6.5, 5, 1, 1},
                 {7.01, 4, 0, 0},
                 {rounds + 2.5, 4, 0, 2},
                 {rounds + 3.5, 5, 0, 0},
                 {rounds + 6.5, 5, 1, 1}});
}

TEST_F(OnAirTest, EndlessSlotsAndBrokenChains) {
  store(1, 2, 0, 9);  // endless: next does not count
  store(2, 2, 1, 7);  // slot 7 is empty
  store(3, 2, 1, 0);
  ASSERT_TRUE(gen.selectProgram(1));
  expectMoments(gen, 0.0, {{1e7 + 0.5, 1, 5000000, 0}});
  at(10);
  ASSERT_TRUE(gen.selectProgram(2));
  expectMoments(gen, groupsLater(10), {{1.5, 2, 0, 1}, {2.01, 0, 0, 0}});
  EXPECT_FALSE(gen.selectProgram(7));
  ASSERT_TRUE(gen.selectProgram(0));
  EXPECT_EQ(gen.program(), 0);
}

TEST_F(OnAirTest, ChangesToTheSlotsCountFromWhenTheyAreMade) {
  store(1, 4, 1, 2);
  store(2, 4, 1, 3);
  store(3, 4, 1, 0);
  ASSERT_TRUE(gen.selectProgram(1));
  at(6);  // slot 2, group 2
  EXPECT_EQ(gen.program(), 2);
  // Replacing the slot on air starts it afresh with its new groups.
  store(2, 10, 1, 3);
  expectMoments(gen, groupsLater(6), {{0.01, 2, 0, 0}, {9.5, 2, 0, 9}, {10.01, 3, 0, 0}});
  // Deleting a slot further down ends the chain there.
  ASSERT_TRUE(gen.erase(3));
  expectMoments(gen, groupsLater(6), {{9.5, 2, 0, 9}, {10.01, 0, 0, 0}});
  // Storing elsewhere leaves what is on air alone; deleting the slot on air stops it.
  at(8.5);
  store(9, 3, 1, 0);
  EXPECT_EQ(gen.onAir(clock->now()).group, 2U);
  ASSERT_TRUE(gen.erase(2));
  EXPECT_EQ(gen.program(), 0);
}

TEST_F(OnAirTest, TheStatusLineReportsTheSlotOnAir) {
  store(5, 3, 1, 6);
  store(6, 3, 1, 0);
  ProtocolEngine engine{gen};
  const Faults faults;
  const auto prog = [&] {
    const std::string reply = engine.feed("FLAGS\r\n", faults);
    const std::size_t at = reply.find("PROG=");
    return reply.substr(at, reply.find('\r') - at);
  };
  ASSERT_EQ(engine.feed("PROG 5\r\n", faults), kAck);
  EXPECT_EQ(prog(), "PROG=5");
  at(3.5);
  EXPECT_EQ(prog(), "PROG=6");
  at(6.5);
  EXPECT_EQ(prog(), "PROG=0");
}

TEST_F(OnAirTest, ASlotBeforeTheClockChangeGoesOnAfresh) {
  store(1, 2, 1, 0);
  ASSERT_TRUE(gen.selectProgram(1));
  at(1.5);
  auto later = std::make_shared<SimClock>(0.0);
  later->advance(1000.0);
  gen.setClock(later);
  EXPECT_EQ(gen.onAir(1000.0).group, 0U);
  EXPECT_EQ(gen.onAir(1000.0 + groupsLater(2)).slot, 0);
}

TEST(SimClockTest, RunsAtItsSpeedAndMovesOnlyForward) {
  const auto before = std::chrono::steady_clock::now();
  const SimClock fast(1e6);
  const auto made = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - made < std::chrono::milliseconds(1)) {
  }
  const auto asked = std::chrono::steady_clock::now();
  const double now = fast.now();
  const auto answered = std::chrono::steady_clock::now();
  const std::chrono::duration<double> least = asked - made;
  const std::chrono::duration<double> most = answered - before;
  EXPECT_GE(now, least.count() * 1e6);
  EXPECT_LE(now, most.count() * 1e6);

  SimClock stopped(0.0);
  EXPECT_EQ(stopped.now(), 0.0);
  stopped.advance(2.5);
  stopped.advance(-1.0);
  EXPECT_EQ(stopped.now(), 2.5);
  for (const double bad : {-1.0, 1e7}) {
    EXPECT_THROW(SimClock{bad}, std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace ktsim::testing
