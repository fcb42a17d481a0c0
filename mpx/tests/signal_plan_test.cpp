// The plan's checks and the options' parsers; the rendered signal stays within full
// deviation with every part on at the default levels.
#include "mpx/signal_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "mpx/renderer.h"
#include "test_signals.h"

namespace {

TEST(SignalPlanTest, DefaultLevelsFillFullDeviationExactly) {
  EXPECT_NEAR(mpx::PeakOfLevels(mpx::Levels{}), 1.0, 1e-12);
  EXPECT_FALSE(mpx::CheckPlan(mpx::SignalPlan{}).has_value());
}

// Each case spoils one field of a fresh default plan, so the expected text can only come from that
// field. The first shows the sum: the default levels total 1.0, and a pilot of 0.1 takes them to
// 1.01, which puts the default pilot at 0.09.
TEST(SignalPlanTest, RefusesOverdriveAndRatesTheSubcarrierCannotLiveAt) {
  struct Case {
    const char* name;
    void (*change)(mpx::SignalPlan&);
    const char* says;
  };
  // NaN needs its own case because each ordered comparison with it is false, so a check written as
  // below 0 or above 1 would let it through.
  const Case cases[] = {
      {"sum above 1", [](mpx::SignalPlan& p) { p.levels.pilot = 0.1; }, "add up to 1.01"},
      {"negative", [](mpx::SignalPlan& p) { p.levels.rds = -0.01; }, "rds level"},
      {"not a number", [](mpx::SignalPlan& p) { p.levels.tones = std::nan(""); }, "tones level"},
      {"rate too low", [](mpx::SignalPlan& p) { p.rate = 96000; }, "96000 Hz"},
      {"rate too high", [](mpx::SignalPlan& p) { p.rate = 2000001; }, "2000001 Hz"},
  };
  for (const Case& c : cases) {
    mpx::SignalPlan plan;
    c.change(plan);
    const auto fault = mpx::CheckPlan(plan);
    // ASSERT rather than EXPECT, since the next check dereferences the fault.
    ASSERT_TRUE(fault.has_value()) << c.name;
    EXPECT_NE(fault->find(c.says), std::string::npos) << c.name << ": " << *fault;
    mpx::LoopedSequence none({});
    EXPECT_THROW(mpx::Renderer(plan, none), std::invalid_argument) << c.name;
  }
}

TEST(SignalPlanTest, ParsesOptionValues) {
  EXPECT_EQ(mpx::ParseArea("A"), mpx::AriArea::kA);
  EXPECT_EQ(mpx::ParseArea("f"), mpx::AriArea::kF);
  for (const char* bad : {"", "G", "AB", "1"}) {
    EXPECT_FALSE(mpx::ParseArea(bad).has_value()) << bad;
  }
  EXPECT_EQ(mpx::ParsePreEmphasis("50"), mpx::PreEmphasis::k50us);
  EXPECT_EQ(mpx::ParsePreEmphasis("75"), mpx::PreEmphasis::k75us);
  EXPECT_EQ(mpx::ParsePreEmphasis("off"), mpx::PreEmphasis::kOff);
  EXPECT_FALSE(mpx::ParsePreEmphasis("60").has_value());
  EXPECT_EQ(mpx::ParseRate("171000"), 171000);
  // Text that is empty or has a trailing letter is refused, and so are whole numbers out of range.
  for (const char* bad : {"", "228k", "119999", "-228000", "2000001"}) {
    EXPECT_FALSE(mpx::ParseRate(bad).has_value()) << bad;
  }
  mpx::Levels levels;
  EXPECT_TRUE(mpx::ApplyLevel("pilot=0.08", levels));
  EXPECT_TRUE(mpx::ApplyLevel("tones=0", levels));
  EXPECT_DOUBLE_EQ(levels.pilot, 0.08);
  EXPECT_DOUBLE_EQ(levels.tones, 0.0);
  // In order: no equals sign, no value, above 1, negative, an unknown name, trailing text.
  for (const char* bad : {"pilot", "pilot=", "pilot=1.5", "pilot=-0.1", "bass=0.1", "rds=0.1x"}) {
    EXPECT_FALSE(mpx::ApplyLevel(bad, levels)) << bad;
  }
  // A refused value such as 1.5 must leave the level set earlier untouched.
  EXPECT_DOUBLE_EQ(levels.pilot, 0.08);
}

TEST(SignalPlanTest, EveryPartOnStaysWithinFullDeviation) {
  // Pre-emphasis raises high frequencies and so can change the peak; the bound is checked with and
  // without it.
  for (const mpx::PreEmphasis emphasis : {mpx::PreEmphasis::k50us, mpx::PreEmphasis::kOff}) {
    mpx::SignalPlan plan;
    plan.emphasis = emphasis;
    mpx::SignalSwitches on;
    on.st1l = on.st1r = on.sk = on.bk = on.dk = true;
    const std::vector<float> signal = mpx_test::Render(plan, on, mpx_test::VariedGroups(23), 2.0);
    const auto [low, high] = std::minmax_element(signal.begin(), signal.end());
    // The larger of the negated minimum and the maximum is the absolute peak, whichever sign it
    // has.
    EXPECT_LE(std::max(-*low, *high), 1.0F);
    EXPECT_GT(std::max(-*low, *high), 0.8F);  // and uses most of it
  }
}

}  // namespace
