// Goertzel filters for the tests: amplitude and phase of one frequency in a run of samples,
// Hann-windowed so that strong neighbours do not leak in.
#ifndef MPX_TESTS_TONE_METER_H
#define MPX_TESTS_TONE_METER_H

#include <span>

namespace mpx_test {

struct Tone {
  double amplitude = 0;  // peak
  double phase = 0;      // of a sine, at the first sample, radians
};

Tone Measure(std::span<const float> samples, int rate, double hz);
Tone Measure(std::span<const double> samples, int rate, double hz);

}  // namespace mpx_test

#endif  // MPX_TESTS_TONE_METER_H
