/*
 * Both Measure overloads forward to one template, which runs the windowed samples through a
 * two-state recursion and turns the final states into amplitude and phase.
 */
#include "tone_meter.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace mpx_test {

namespace {

template <typename T>
Tone Goertzel(std::span<const T> x, int rate, double hz) {
  const std::size_t n = x.size();
  // The window divides by n - 1, so a single sample would divide by zero; shorter runs give a zero
  // Tone.
  if (n < 2) {
    return {};
  }
  const double w = 2.0 * std::numbers::pi * hz / rate;
  const double coefficient = 2.0 * std::cos(w);
  double s1 = 0;
  double s2 = 0;
  double windowSum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double window =
        0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / (n - 1));
    windowSum += window;
    const double s = window * static_cast<double>(x[i]) + coefficient * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  // y[N-1] = sum x[k] e^{jw(N-1-k)}; X = sum x[k] e^{-jwk} = y e^{-jw(N-1)}.
  const std::complex<double> y = s1 - std::polar(1.0, -w) * s2;
  const std::complex<double> spectrum = y * std::polar(1.0, -w * static_cast<double>(n - 1));
  Tone tone;
  // A real sine puts half its amplitude at the positive frequency, hence the 2; dividing by the
  // window's sum undoes its gain.
  tone.amplitude = 2.0 * std::abs(spectrum) / windowSum;
  // A sin(wk + p) gives X = A/2 e^{j(p - pi/2)} x the window's sum.
  tone.phase = std::arg(spectrum) + std::numbers::pi / 2;
  // The phase is not wrapped: it lies between -pi/2 and 3pi/2, so compare it modulo 2 pi.
  return tone;
}

}  // namespace

Tone Measure(std::span<const float> samples, int rate, double hz) {
  return Goertzel(samples, rate, hz);
}

Tone Measure(std::span<const double> samples, int rate, double hz) {
  return Goertzel(samples, rate, hz);
}

}  // namespace mpx_test
