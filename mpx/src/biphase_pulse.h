// The shaped biphase symbol of one RDS bit as a table: a positive impulse at a quarter of
// the bit and a negative one at three quarters, through the data-shaping filter
// H(f) = cos(pi f td / 4) for f below 2 / td (td the bit's length), 0 above.
#ifndef MPX_SRC_BIPHASE_PULSE_H
#define MPX_SRC_BIPHASE_PULSE_H

#include <cstddef>
#include <vector>

namespace mpx {

class BiphasePulse {
 public:
  // Table points per bit.
  static constexpr int kResolution = 4096;

  // The symbol from `reach` bits before its own bit to `reach` bits after it, scaled so
  // that no run of symbols of +-1 (each bit's symbol added up) exceeds 1.
  explicit BiphasePulse(int reach);

  // The symbol at kResolution points per bit, from -reach to reach + 1 bits relative to
  // the start of its bit, and one point more.
  [[nodiscard]] const std::vector<float>& Table() const { return table_; }

  // The filter's response to one impulse at time 0, `bits` in units of the bit length.
  static double Impulse(double bits);

 private:
  std::vector<float> table_;
};

}  // namespace mpx

#endif  // MPX_SRC_BIPHASE_PULSE_H
