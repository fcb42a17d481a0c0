/*
 * Turns groups into shaped bits and mixes them with the pilot, the stereo tones and the ARI
 * carrier. Render() splits the request into pieces; RenderPiece() takes switches and levels once
 * per piece, then computes sample by sample and moves the oscillators, sample count and bit clock
 * on together. When the clock passes a bit's end, AdvanceBit() fetches one more bit into a ring,
 * from which the overlapping symbols are summed. The constructor fills that ring first, so the
 * group source is already asked for a group there.
 */
#include "mpx/renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "biphase_pulse.h"
#include "oscillator.h"

namespace mpx {

namespace {

// Oscillators are set to their exact phase at the start of every piece of this many
// samples.
constexpr std::size_t kPiece = 512;
// One bit is 2 x rate steps of the bit clock; each sample advances it by 2 x 1187.5.
constexpr std::uint64_t kBitStep = 2375;
constexpr int kGroupBits = 104;

// The pre-emphasis filter's gain and phase lead for a steady tone.
double EmphasisGain(double hz, double seconds) {
  // The filter is 1 + jwt; this is its magnitude, and EmphasisLead() gives its angle. At 3 kHz and
  // 50 us, wt is 0.942 and the gain 1.374.
  const double wt = 2.0 * std::numbers::pi * hz * seconds;
  return std::sqrt(1.0 + wt * wt);
}
double EmphasisLead(double hz, double seconds) {
  return std::atan(2.0 * std::numbers::pi * hz * seconds);
}

}  // namespace

// All oscillators start and step together, so they always stand at the same sample. The area tone
// is passed as a fraction because its frequency need not be a whole number: 57000 / 2016 is about
// 28.27 Hz.
struct Renderer::Oscillators {
  Oscillators(const SignalPlan& plan, double seconds)
      : pilot(static_cast<std::uint64_t>(kPilotHz), 1, plan.rate),
        left(static_cast<std::uint64_t>(kLeftToneHz), 1, plan.rate,
             EmphasisLead(kLeftToneHz, seconds)),
        right(static_cast<std::uint64_t>(kRightToneHz), 1, plan.rate,
              EmphasisLead(kRightToneHz, seconds)),
        area(57000, kAreaDivisors.at(static_cast<std::size_t>(plan.area)), plan.rate),
        announcement(57000, 456, plan.rate) {}

  void Start(std::uint64_t n) {
    pilot.Start(n);
    left.Start(n);
    right.Start(n);
    area.Start(n);
    announcement.Start(n);
  }
  void Step() {
    pilot.Step();
    left.Step();
    right.Step();
    area.Step();
    announcement.Step();
  }

  Oscillator pilot;
  Oscillator left;
  Oscillator right;
  Oscillator area;
  Oscillator announcement;
};

Renderer::Renderer(const SignalPlan& plan, GroupSource& groups)
    : plan_(plan), groups_(groups), pulse_(std::make_unique<BiphasePulse>(kReach)) {
  if (const auto fault = CheckPlan(plan)) {
    throw std::invalid_argument(*fault);
  }
  const double seconds = PreEmphasisSeconds(plan.emphasis);
  oscillators_ = std::make_unique<Oscillators>(plan, seconds);
  // The higher tone takes the whole tone level; the lower one is sent quieter by its
  // smaller emphasis, so that both are equally loud after a receiver's de-emphasis.
  const double top = EmphasisGain(kRightToneHz, seconds);
  // At 50 us: 0.775 x 1.048 / 1.374 = 0.591 for the left tone.
  leftGain_ = plan.levels.tones * EmphasisGain(kLeftToneHz, seconds) / top;
  rightGain_ = plan.levels.tones;
  // Fetches bits 0 to 2, the one on air and its two successors. The slots of the bits before them
  // are still 0, so the signal starts out of silence.
  for (int i = 0; i <= kReach; ++i) {
    FetchBit();
  }
}

Renderer::~Renderer() = default;

// Asks for a group only at each 104th bit, so a silent spell also lasts a whole group. The
// encoder's level is kept across groups and silence.
void Renderer::FetchBit() {
  const auto inGroup = static_cast<int>(fetched_ % kGroupBits);
  if (inGroup == 0) {
    const std::optional<rds::GroupBytes> next = groups_.NextGroup();
    groupOnAir_ = next.has_value();
    if (groupOnAir_) {
      group_ = *next;
    }
  }
  float symbol = 0.0F;
  if (groupOnAir_) {
    const auto byte = group_.at(static_cast<std::size_t>(inGroup / 8));
    const bool data = ((byte >> (7 - inGroup % 8)) & 1U) != 0;
    // A 1 flips the level and a 0 keeps it: from false, the bits 1, 0, 1 give +1, +1, -1.
    lastLevel_ = lastLevel_ != data;  // differential encoding
    symbol = lastLevel_ ? 1.0F : -1.0F;
  }
  symbols_.at(fetched_ % kBitRing) = symbol;
  ++fetched_;
}

// One step and one fetch together keep fetched_ at bitIndex_ + kReach + 1.
void Renderer::AdvanceBit() {
  ++bitIndex_;
  FetchBit();
}

void Renderer::Render(std::span<float> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const std::size_t n = std::min(kPiece, out.size() - done);
    RenderPiece(out.data() + done, n);
    done += n;
  }
}

void Renderer::RenderPiece(float* out, std::size_t n) {
  Oscillators& osc = *oscillators_;
  osc.Start(sample_);
  const SignalSwitches& on = switches_;
  const Levels& level = plan_.levels;
  const double pilot = on.pilot ? level.pilot : 0.0;
  const double left = on.st1l ? leftGain_ : 0.0;
  const double right = on.st1r ? rightGain_ : 0.0;
  const double stereo = on.stereo ? 1.0 : 0.0;
  const double ari = on.sk ? level.ari : 0.0;
  const double area = on.bk ? kAreaDepth : 0.0;
  const double announcement = on.dk ? kAnnouncementDepth : 0.0;
  const auto rds = static_cast<float>(level.rds);
  // At 228 kHz a bit is 456000 steps, or 456000 / 2375 = 192 samples.
  const std::uint64_t bitLength = 2 * static_cast<std::uint64_t>(plan_.rate);
  const float* table = pulse_->Table().data();
  const double perPhase =
      static_cast<double>(BiphasePulse::kResolution) / static_cast<double>(bitLength);
  for (std::size_t i = 0; i < n; ++i) {
    const double s = osc.pilot.Sin();
    const double c = osc.pilot.Cos();
    // Double- and triple-angle identities derive the carriers from the pilot's sine and cosine,
    // which locks their phases to it.
    const double sin2 = 2.0 * s * c;
    const double sin3 = s * (3.0 - 4.0 * s * s);
    const double cos3 = c * (4.0 * c * c - 3.0);

    // The shaped symbols of the bits around the one on air.
    const double x = static_cast<double>(bitPhase_) * perPhase;
    const auto index = static_cast<std::size_t>(x);
    const auto weight = static_cast<float>(x - static_cast<double>(index));
    float baseband = 0.0F;
    for (int j = -kReach; j <= kReach; ++j) {
      const float symbol = symbols_[(bitIndex_ + kBitRing + j) % kBitRing];
      // An earlier bit is further into its symbol, so it reads further along the table. The
      // highest read, at + 1 for j = -2, is 4095 + 4 x 4096 + 1 = 20480, the table's last point.
      const std::size_t at =
          index + static_cast<std::size_t>((kReach - j) * BiphasePulse::kResolution);
      baseband += symbol * (table[at] + weight * (table[at + 1] - table[at]));
    }

    const double l = left * osc.left.Sin();
    const double r = right * osc.right.Sin();
    // Where sin2 is 1 this gives l, and where it is -1 it gives r. With stereo off only the mean
    // of both remains.
    const double audio = 0.5 * (l + r) + stereo * 0.5 * (l - r) * sin2;
    const double ariCarrier =
        ari * (1.0 + area * osc.area.Sin() + announcement * osc.announcement.Sin()) * cos3;
    out[i] = static_cast<float>(pilot * s + audio + ariCarrier) +
             rds * baseband * static_cast<float>(sin3);

    osc.Step();
    ++sample_;
    bitPhase_ += kBitStep;
    if (bitPhase_ >= bitLength) {
      // The remainder is carried over, so the bit clock does not drift at rates where a bit is not
      // a whole number of samples.
      bitPhase_ -= bitLength;
      AdvanceBit();
    }
  }
}

}  // namespace mpx
