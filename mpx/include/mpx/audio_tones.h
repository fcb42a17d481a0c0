// The external modulator's two channels (ST2L, ST2R): the same test tones as the internal
// modulator's, left 1 kHz and right 3 kHz, as plain audio at 48 kHz without pre-emphasis
// (the modulator applies its own).
#ifndef MPX_AUDIO_TONES_H
#define MPX_AUDIO_TONES_H

#include <cstdint>
#include <span>

namespace mpx {

class AudioTones {
 public:
  // Peak of each tone, 0 to 1.
  explicit AudioTones(double level = 0.5) : level_(level) {}

  void SetChannels(bool left, bool right) {
    left_ = left;
    right_ = right;
  }
  // Interleaved left/right frames: out.size() / 2 of them.
  void Render(std::span<float> out);
  [[nodiscard]] std::uint64_t Position() const { return frame_; }

 private:
  double level_;
  bool left_ = false;
  bool right_ = false;
  std::uint64_t frame_ = 0;
};

}  // namespace mpx

#endif  // MPX_AUDIO_TONES_H
