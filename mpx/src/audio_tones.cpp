/*
 * Renders two tones into interleaved frames with oscillators built anew in each call and started
 * at the running frame count, so that consecutive calls join without a phase jump.
 */
#include "mpx/audio_tones.h"

#include "mpx/signal_plan.h"
#include "oscillator.h"

namespace mpx {

void AudioTones::Render(std::span<float> out) {
  Oscillator left(static_cast<std::uint64_t>(kLeftToneHz), 1, kAudioRate);
  Oscillator right(static_cast<std::uint64_t>(kRightToneHz), 1, kAudioRate);
  left.Start(frame_);
  right.Start(frame_);
  const double l = left_ ? level_ : 0.0;
  const double r = right_ ? level_ : 0.0;
  // An odd last sample is left untouched: 5 samples hold 2 frames.
  for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
    out[i] = static_cast<float>(l * left.Sin());
    out[i + 1] = static_cast<float>(r * right.Sin());
    left.Step();
    right.Step();
    ++frame_;
  }
}

}  // namespace mpx
