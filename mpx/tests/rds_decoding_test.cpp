// The RDS groups come out of the rendered signal as they went in, the subcarrier is locked
// to the pilot, and it is silent while no program is on air.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "mpx/renderer.h"
#include "rds_demodulator.h"
#include "test_signals.h"
#include "tone_meter.h"

namespace {

using mpx_test::Demodulated;

constexpr int kSequenceGroups = 37;
constexpr double kGroupSeconds = 104 / 1187.5;

mpx::SignalSwitches Everything() {
  mpx::SignalSwitches on;
  on.pilot = on.stereo = on.st1l = on.st1r = on.sk = on.bk = on.dk = true;
  return on;
}

struct RateCase {
  int rate;
  int groups;
};

class RdsDecodingTest : public ::testing::TestWithParam<RateCase> {};

// Every other part of the signal is on, at its full level, while the groups are decoded.
TEST_P(RdsDecodingTest, GroupsComeOutAsTheyWentIn) {
  const RateCase c = GetParam();
  mpx::SignalPlan plan;
  plan.rate = c.rate;
  const std::vector<std::uint8_t> sequence = mpx_test::VariedGroups(kSequenceGroups);
  const std::vector<float> signal =
      mpx_test::Render(plan, Everything(), sequence, (c.groups + 2) * kGroupSeconds);
  const Demodulated d = mpx_test::DemodulateRds(signal, c.rate);
  ASSERT_TRUE(d.synced);
  EXPECT_EQ(d.block_errors, 0);
  ASSERT_GE(d.groups.size(), static_cast<std::size_t>(c.groups));
  const int first = mpx_test::FirstGroupIndex(d, kSequenceGroups);
  EXPECT_LE(d.first_group_sample / d.samples_per_group, 1.5);  // at most the first is lost
  for (std::size_t i = 0; i < d.groups.size(); ++i) {
    const std::size_t at = (static_cast<std::size_t>(first) + i) % kSequenceGroups * 13;
    const std::vector<std::uint8_t> sent(sequence.begin() + static_cast<std::ptrdiff_t>(at),
                                         sequence.begin() + static_cast<std::ptrdiff_t>(at + 13));
    ASSERT_EQ(std::vector<std::uint8_t>(d.groups[i].begin(), d.groups[i].end()), sent)
        << "group " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, RdsDecodingTest,
                         ::testing::Values(RateCase{228000, 1000}, RateCase{171000, 1000},
                                           RateCase{192000, 200}),
                         [](const auto& info) { return "At" + std::to_string(info.param.rate); });

double Wrap(double angle, double period) {
  angle = std::fmod(angle, period);
  if (angle > period / 2) {
    angle -= period;
  }
  if (angle < -period / 2) {
    angle += period;
  }
  return angle;
}

// Measured against the pilot: the subcarrier is the pilot's third harmonic, sin(3 theta)
// for a pilot sin(theta), i.e. cos(3 theta - pi / 2), and the data's sign leaves it modulo pi.
TEST(RdsCarrierTest, LockedInPhaseToThePilotsThirdHarmonic) {
  for (const int rate : {228000, 171000}) {
    mpx::SignalPlan plan;
    plan.rate = rate;
    mpx::SignalSwitches on;
    const std::vector<float> signal =
        mpx_test::Render(plan, on, mpx_test::VariedGroups(kSequenceGroups), 1.0);
    const double pilot = mpx_test::Measure(signal, rate, mpx::kPilotHz).phase;
    const Demodulated d = mpx_test::DemodulateRds(signal, rate);
    const double error =
        Wrap(d.carrier_phase - (3 * pilot - std::numbers::pi / 2), std::numbers::pi);
    EXPECT_LT(std::abs(error), 1.0 * std::numbers::pi / 180) << rate << " Hz: " << error;
    // The bits are clean: every symbol close to its nominal size.
    EXPECT_LT(d.symbol_spread, 0.35) << rate;
  }
}

TEST(RdsCarrierTest, SilentWhileNoProgramIsOnAir) {
  mpx::SignalPlan plan;
  const mpx::SignalSwitches on;
  const Demodulated sending = mpx_test::DemodulateRds(
      mpx_test::Render(plan, on, mpx_test::VariedGroups(5), 1.0), plan.rate);
  const Demodulated silent =
      mpx_test::DemodulateRds(mpx_test::Render(plan, on, {}, 1.0), plan.rate);
  EXPECT_TRUE(sending.synced);
  EXPECT_GT(sending.symbol_strength, 0.001);
  EXPECT_FALSE(silent.synced);
  EXPECT_LT(silent.symbol_strength, sending.symbol_strength * 1e-3);
}

}  // namespace
