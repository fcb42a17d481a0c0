// The simulator's options for its multiplex output: --mpx, --rate, --mpx-audio,
// --pre-emphasis, --ari-area and --level.
#ifndef KT47200M_SIM_SRC_MPX_CLI_OPTIONS_H
#define KT47200M_SIM_SRC_MPX_CLI_OPTIONS_H

#include <optional>
#include <string>
#include <vector>

#include "kt47200m_sim/mpx_output.h"

namespace CLI {  // NOLINT(readability-identifier-naming): CLI11's own
class App;
class Option;
}  // namespace CLI

namespace ktsim {

// The values as the parser leaves them, before they are checked.
struct MpxOptionValues {
  std::string path;
  std::string rate;
  std::string audio;
  std::string emphasis;
  std::string area;
  std::vector<std::string> levels;
  std::vector<CLI::Option*> given;  // every option but --mpx
  CLI::Option* mpx = nullptr;
};

void addMpxOptions(CLI::App& app, MpxOptionValues& values);

// Checks the values; the output to make, or nothing (with `error` set when the options
// are wrong, empty when no multiplex output was asked for).
std::optional<MpxOutput> mpxOutputOf(const MpxOptionValues& values, std::string& error);

// The options' lines of the --help text.
const char* mpxUsage();

}  // namespace ktsim

#endif  // KT47200M_SIM_SRC_MPX_CLI_OPTIONS_H
