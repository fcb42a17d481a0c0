// The generator's switches that shape the multiplex signal.
#ifndef MPX_SIGNAL_SWITCHES_H
#define MPX_SIGNAL_SWITCHES_H

namespace mpx {

struct SignalSwitches {
  bool pilot = true;   // 19 kHz pilot tone
  bool stereo = true;  // L-R on the suppressed 38 kHz carrier; off: mono
  bool st1l = false;   // internal modulator: left test tone
  bool st1r = false;   // internal modulator: right test tone
  bool st2l = false;   // external modulator: left channel's tone
  bool st2r = false;   // external modulator: right channel's tone
  bool sk = false;     // ARI carrier on 57 kHz, in quadrature to RDS
  bool bk = false;     // ARI area tone on that carrier
  bool dk = false;     // ARI announcement tone (125 Hz) on that carrier

  friend bool operator==(const SignalSwitches&, const SignalSwitches&) = default;
};

}  // namespace mpx

#endif  // MPX_SIGNAL_SWITCHES_H
