// The command line of kt47200m-sim.
#ifndef KT47200M_SIM_CLI_OPTIONS_H
#define KT47200M_SIM_CLI_OPTIONS_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kt47200m_sim/faults.h"
#include "kt47200m_sim/generator.h"
#include "kt47200m_sim/mpx_output.h"
#include "kt47200m_sim/network_endpoint.h"

namespace ktsim {

struct CliOptions {
  Faults faults;
  int memoryBytes = Generator::kDefaultMemoryBytes;
  // For tests: the transmission's clock runs this many times faster than real time.
  int clockSpeed = 1;
  std::string linkPath;                    // empty: no link
  std::string tracePath;                   // empty: no trace; "-": standard error
  std::optional<NetworkEndpoint> network;  // set: serve over TCP, not a pseudo-terminal
  std::optional<MpxOutput> mpx;            // set: transmit the multiplex signal
  bool help = false;
  bool version = false;
};

// Largest program memory the command line accepts.
inline constexpr int kMaxMemoryBytes = 16 * 1024 * 1024;
// Largest clock speed factor it accepts.
inline constexpr int kMaxClockSpeed = 1000000;

struct CliParseResult {
  CliOptions options;
  std::string error;  // empty when the command line was understood
};

// `args` are the arguments after the program name. Options with a value take it as the
// next argument or after "=" ("--memory 4096", "--memory=4096"). "--" ends the options;
// the simulator takes no other arguments, so anything after it is an error.
CliParseResult parseCliOptions(const std::vector<std::string>& args);

// The --help text.
std::string cliUsage(std::string_view program);

}  // namespace ktsim

#endif  // KT47200M_SIM_CLI_OPTIONS_H
