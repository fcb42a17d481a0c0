// The reply lines of the simulated generator, each with its CR LF, shaped by the
// active faults.
#ifndef KT47200M_SIM_REPLIES_H
#define KT47200M_SIM_REPLIES_H

#include <string>
#include <string_view>

#include "kt47200m_sim/faults.h"
#include "kt47200m_sim/generator.h"

namespace ktsim {

// What the noise fault puts before every reply line: CR LF, a control byte and
// lower-case text, all outside "0" to "Z", so a reader skips it.
inline constexpr std::string_view kLineNoise = "\r\n\x02 line noise \r\n";

// The name a LIST entry shows for a program without a name.
inline constexpr std::string_view kEmptyNameOnWire = "_";

// The status line and the frequency line that answer FLAGS, e.g.
// "SK=1 BK=0 DK=0 ST1L=0 ST1R=0 ST2L=0 ST2R=0 STEREO=1 PILOT=1 FA=1 FB=0 PROG=5" and
// "FA=985 FB=1023".
std::string flagsReply(const Generator& generator, const Faults& faults);

// The entry lines "slot name next times bytes", the terminating line "0 _ 0 0 0" and
// "FREE=n" that answer LIST.
std::string listReply(const Generator& generator, const Faults& faults);

}  // namespace ktsim

#endif  // KT47200M_SIM_REPLIES_H
