// Each part of the multiplex is there exactly when its switch is on, at its level: pilot,
// stereo sidebands (around a suppressed 38 kHz carrier), the test tones with their
// pre-emphasis, the ARI carrier and its modulations.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "mpx/renderer.h"
#include "test_signals.h"
#include "tone_meter.h"

namespace {

constexpr int kRate = mpx::kDefaultRate;
// Below this a part counts as absent: 60 dB under full deviation.
constexpr double kAbsent = 1e-3;
constexpr double kRelative = 0.01;

double Gain(double hz, double seconds) {
  const double wt = 2 * std::numbers::pi * hz * seconds;
  return std::sqrt(1 + wt * wt);
}

struct Expected {
  double hz;
  double amplitude;
};

struct SwitchCase {
  std::string name;
  mpx::SignalSwitches on;
};

mpx::SignalSwitches Off() {
  mpx::SignalSwitches on;
  on.pilot = false;
  on.stereo = false;
  return on;
}

// What a switch setting must give with the default plan: every frequency the test looks at,
// and the amplitude it must have there (0: nothing).
std::vector<Expected> ExpectedParts(const mpx::SignalSwitches& on) {
  const mpx::Levels levels;
  const double tones = levels.tones;
  const double left = tones * Gain(1000, 50e-6) / Gain(3000, 50e-6);
  const double area = mpx::AreaToneHz(mpx::kDefaultArea);
  const bool stereo = on.stereo;
  const double ari = on.sk ? levels.ari : 0.0;
  return {
      {19000, on.pilot ? levels.pilot : 0.0},
      {38000, 0.0},  // the stereo carrier is suppressed
      {1000, on.st1l ? left / 2 : 0.0},
      {3000, on.st1r ? tones / 2 : 0.0},
      {37000, on.st1l && stereo ? left / 4 : 0.0},
      {39000, on.st1l && stereo ? left / 4 : 0.0},
      {35000, on.st1r && stereo ? tones / 4 : 0.0},
      {41000, on.st1r && stereo ? tones / 4 : 0.0},
      {57000, ari},
      {57000 - area, on.bk ? ari * mpx::kAreaDepth / 2 : 0.0},
      {57000 + area, on.bk ? ari * mpx::kAreaDepth / 2 : 0.0},
      {57000 - 125, on.dk ? ari * mpx::kAnnouncementDepth / 2 : 0.0},
      {57000 + 125, on.dk ? ari * mpx::kAnnouncementDepth / 2 : 0.0},
  };
}

std::vector<SwitchCase> SwitchCases() {
  std::vector<SwitchCase> cases;
  const auto add = [&cases](const std::string& name, auto set) {
    mpx::SignalSwitches on = Off();
    set(on);
    cases.push_back({name, on});
  };
  add("AllOff", [](mpx::SignalSwitches&) {});
  add("Pilot", [](mpx::SignalSwitches& s) { s.pilot = true; });
  add("StereoAlone", [](mpx::SignalSwitches& s) { s.stereo = true; });
  add("LeftMono", [](mpx::SignalSwitches& s) { s.st1l = true; });
  add("RightMono", [](mpx::SignalSwitches& s) { s.st1r = true; });
  add("LeftStereo", [](mpx::SignalSwitches& s) { s.st1l = s.stereo = true; });
  add("RightStereo", [](mpx::SignalSwitches& s) { s.st1r = s.stereo = true; });
  add("BothStereoPilot",
      [](mpx::SignalSwitches& s) { s.st1l = s.st1r = s.stereo = s.pilot = true; });
  add("ExternalOnly", [](mpx::SignalSwitches& s) { s.st2l = s.st2r = true; });
  add("AriCarrier", [](mpx::SignalSwitches& s) { s.sk = true; });
  add("AriArea", [](mpx::SignalSwitches& s) { s.sk = s.bk = true; });
  add("AriAnnouncement", [](mpx::SignalSwitches& s) { s.sk = s.dk = true; });
  add("AriAll", [](mpx::SignalSwitches& s) { s.sk = s.bk = s.dk = true; });
  // Without the carrier there is nothing for the tones to modulate.
  add("AreaWithoutCarrier", [](mpx::SignalSwitches& s) { s.bk = true; });
  add("AnnouncementWithoutCarrier", [](mpx::SignalSwitches& s) { s.dk = true; });
  return cases;
}

class SignalPartsTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SignalPartsTest, PresentExactlyWhenSwitchedOnAtTheirLevels) {
  const mpx::SignalPlan plan;
  const mpx::SignalSwitches on = GetParam().on;
  const std::vector<float> signal = mpx_test::Render(plan, on, {}, 1.0);
  for (const Expected& e : ExpectedParts(on)) {
    const double measured = mpx_test::Measure(signal, kRate, e.hz).amplitude;
    if (e.amplitude == 0.0) {
      EXPECT_LT(measured, kAbsent) << e.hz << " Hz";
    } else {
      EXPECT_NEAR(measured, e.amplitude, e.amplitude * kRelative) << e.hz << " Hz";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, SignalPartsTest, ::testing::ValuesIn(SwitchCases()),
                         [](const auto& info) { return info.param.name; });

// L-R recovered from the 38 kHz sidebands with the pilot's second harmonic.
std::vector<double> Difference(const std::vector<float>& signal) {
  std::vector<double> product(signal.size());
  for (std::size_t n = 0; n < signal.size(); ++n) {
    const double theta = 2 * std::numbers::pi * static_cast<double>(n % 12) / 12.0;  // 19 kHz
    product[n] = 2.0 * signal[n] * std::sin(2 * theta);
  }
  return product;
}

TEST(StereoTest, ToneOnTheLeftOnlyGivesDifferenceEqualToSum) {
  const mpx::SignalPlan plan;
  for (const bool left : {true, false}) {
    mpx::SignalSwitches on;
    on.st1l = left;
    on.st1r = !left;
    const double hz = left ? mpx::kLeftToneHz : mpx::kRightToneHz;
    const std::vector<float> signal = mpx_test::Render(plan, on, {}, 1.0);
    const mpx_test::Tone sum = mpx_test::Measure(signal, kRate, hz);
    const std::vector<double> difference = Difference(signal);
    const mpx_test::Tone diff = mpx_test::Measure(difference, kRate, hz);
    EXPECT_NEAR(diff.amplitude, sum.amplitude, sum.amplitude * kRelative) << hz;
    // Left: L-R = L+R in phase; right: L-R = -(L+R).
    const double turn = std::remainder(diff.phase - sum.phase, 2 * std::numbers::pi);
    EXPECT_NEAR(std::abs(turn), left ? 0.0 : std::numbers::pi, 0.01) << hz;
  }
}

struct EmphasisCase {
  mpx::PreEmphasis emphasis;
  double seconds;
};

class PreEmphasisTest : public ::testing::TestWithParam<EmphasisCase> {};

// After de-emphasis both tones are equally loud; the higher one takes the tone level.
TEST_P(PreEmphasisTest, TonesEquallyLoudAfterDeEmphasis) {
  mpx::SignalPlan plan;
  plan.emphasis = GetParam().emphasis;
  const double tau = GetParam().seconds;
  mpx::SignalSwitches on;
  on.stereo = false;
  on.st1l = on.st1r = true;
  const std::vector<float> signal = mpx_test::Render(plan, on, {}, 1.0);
  const double low = mpx_test::Measure(signal, kRate, mpx::kLeftToneHz).amplitude;
  const double high = mpx_test::Measure(signal, kRate, mpx::kRightToneHz).amplitude;
  EXPECT_NEAR(high, plan.levels.tones / 2, 1e-3);
  EXPECT_NEAR(low / Gain(mpx::kLeftToneHz, tau), high / Gain(mpx::kRightToneHz, tau), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Emphases, PreEmphasisTest,
                         ::testing::Values(EmphasisCase{mpx::PreEmphasis::k50us, 50e-6},
                                           EmphasisCase{mpx::PreEmphasis::k75us, 75e-6},
                                           EmphasisCase{mpx::PreEmphasis::kOff, 0.0}));

// The ARI carrier demodulated with cos(3 theta): its level, and its modulation depth by the
// chosen area's tone (no other area's) and by 125 Hz. RDS, on the same frequency in
// quadrature, does not leak in.
TEST(AriTest, AreaToneAndAnnouncementModulateTheCarrier) {
  const std::vector<std::uint8_t> groups = mpx_test::VariedGroups(11);
  for (int a = 0; a < 6; ++a) {
    mpx::SignalPlan plan;
    plan.area = static_cast<mpx::AriArea>(a);
    mpx::SignalSwitches on;
    on.sk = on.bk = on.dk = true;
    const std::vector<float> signal = mpx_test::Render(plan, on, groups, 1.0);
    std::vector<double> envelope(signal.size());
    for (std::size_t n = 0; n < signal.size(); ++n) {
      const double theta = 2 * std::numbers::pi * static_cast<double>(n % 12) / 12.0;
      envelope[n] = 2.0 * signal[n] * std::cos(3 * theta);
    }
    // The windowed mean: a steady value reads as twice itself at 0 Hz.
    const double mean = mpx_test::Measure(envelope, kRate, 0.0).amplitude / 2;
    EXPECT_NEAR(mean, plan.levels.ari, 1e-4) << a;
    for (int other = 0; other < 6; ++other) {
      const double hz = mpx::AreaToneHz(static_cast<mpx::AriArea>(other));
      const double depth = mpx_test::Measure(envelope, kRate, hz).amplitude / mean;
      EXPECT_NEAR(depth, other == a ? mpx::kAreaDepth : 0.0, 0.01) << a << " at " << hz;
    }
    const double announcement =
        mpx_test::Measure(envelope, kRate, mpx::kAnnouncementHz).amplitude / mean;
    EXPECT_NEAR(announcement, mpx::kAnnouncementDepth, 0.01) << a;
  }
}

}  // namespace
