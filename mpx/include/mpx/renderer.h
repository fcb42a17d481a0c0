// The multiplex renderer: from the generator's switches and the groups on air to baseband
// samples in -1 to 1 (1 is 75 kHz deviation). Every carrier comes from one pilot phase:
// the stereo carrier is its second harmonic, the RDS subcarrier its third (in phase with
// it), the ARI carrier the third in quadrature, and the RDS bit clock is 57 kHz / 48.
#ifndef MPX_RENDERER_H
#define MPX_RENDERER_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "mpx/group_source.h"
#include "mpx/signal_plan.h"
#include "mpx/signal_switches.h"

namespace mpx {

class BiphasePulse;

class Renderer {
 public:
  // Throws std::invalid_argument when CheckPlan() refuses `plan`. `groups` must outlive
  // the renderer.
  Renderer(const SignalPlan& plan, GroupSource& groups);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  Renderer(Renderer&&) = delete;
  Renderer& operator=(Renderer&&) = delete;

  // Takes effect with the next sample.
  void SetSwitches(const SignalSwitches& switches) { switches_ = switches; }
  [[nodiscard]] const SignalSwitches& Switches() const { return switches_; }

  // The next out.size() samples.
  void Render(std::span<float> out);

  // Samples rendered so far.
  [[nodiscard]] std::uint64_t Position() const { return sample_; }
  [[nodiscard]] const SignalPlan& Plan() const { return plan_; }

 private:
  // Bits are fetched this far ahead of the one on air: the shaped symbol reaches over
  // its neighbours.
  static constexpr int kReach = 2;
  static constexpr int kBitRing = 8;

  struct Oscillators;

  void RenderPiece(float* out, std::size_t n);
  void FetchBit();
  void AdvanceBit();

  SignalPlan plan_;
  GroupSource& groups_;
  SignalSwitches switches_;
  std::unique_ptr<BiphasePulse> pulse_;
  std::unique_ptr<Oscillators> oscillators_;
  double leftGain_ = 0;  // the tones' amplitudes after pre-emphasis, of plan_.levels.tones
  double rightGain_ = 0;

  std::uint64_t sample_ = 0;
  // Bit clock: bit bitIndex_ is on air; its elapsed part is bitPhase_ / (2 x rate).
  std::uint64_t bitPhase_ = 0;
  // Symbol amplitudes (+1, -1 or 0 for silence) of bits on air - kReach ... + kReach.
  std::array<float, kBitRing> symbols_{};
  std::uint64_t bitIndex_ = 0;
  std::uint64_t fetched_ = 0;  // bits fetched so far
  rds::GroupBytes group_{};
  bool groupOnAir_ = false;
  bool lastLevel_ = false;  // the differential encoder's last output bit
};

}  // namespace mpx

#endif  // MPX_RENDERER_H
