// What the simulator transmits as a multiplex signal, and where to.
#ifndef KT47200M_SIM_MPX_OUTPUT_H
#define KT47200M_SIM_MPX_OUTPUT_H

#include <string>

#include "mpx/signal_plan.h"

namespace ktsim {

struct MpxOutput {
  std::string path;       // WAV or FLAC file, or "-": raw 16-bit samples on standard output
  std::string audioPath;  // empty: none; else the external modulator's channels (ST2L/ST2R)
  mpx::SignalPlan plan;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_MPX_OUTPUT_H
