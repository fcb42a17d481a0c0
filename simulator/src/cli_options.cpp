#include "kt47200m_sim/cli_options.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>

namespace ktsim {

namespace {

struct Flag {
  std::string_view name;
  bool Faults::*field;
};

constexpr std::array<Flag, 8> kFlags{{
    {"--silent", &Faults::silent},
    {"--noise", &Faults::noise},
    {"--keep-after-delete", &Faults::keepAfterDelete},
    {"--store-differs", &Faults::storeDiffers},
    {"--both-carriers", &Faults::bothCarriersActive},
    {"--freq-out-of-range", &Faults::freqOutOfRange},
    {"--missing-keywords", &Faults::missingKeywords},
    {"--paced", &Faults::paced},
}};

struct NumberOption {
  std::string_view name;
  long low;
  long high;
  int& (*target)(CliOptions&);
};

constexpr std::array<NumberOption, 3> kNumberOptions{{
    {"--ack-byte", 0, 255, [](CliOptions& o) -> int& { return o.faults.ackByte; }},
    {"--list-cut", 0, Generator::kMaxSlot,
     [](CliOptions& o) -> int& { return o.faults.listCutAfter; }},
    {"--memory", 0, kMaxMemoryBytes, [](CliOptions& o) -> int& { return o.memoryBytes; }},
}};

constexpr std::string_view kLinkOption = "--link";

// Options that serve the line over TCP instead of a pseudo-terminal.
struct NetworkOption {
  std::string_view name;
  NetworkProtocol protocol;
};

constexpr std::array<NetworkOption, 2> kNetworkOptions{{
    {"--tcp", NetworkProtocol::Raw},
    {"--rfc2217", NetworkProtocol::Rfc2217},
}};
constexpr std::string_view kEndOfOptions = "--";

// Options that only ask for information: what they set.
struct InfoOption {
  std::string_view name;
  bool CliOptions::*field;
};

constexpr std::array<InfoOption, 3> kInfoOptions{{
    {"--help", &CliOptions::help},
    {"-h", &CliOptions::help},
    {"--version", &CliOptions::version},
}};

template <class Table>
auto findOption(const Table& table, std::string_view name) {
  return std::find_if(table.begin(), table.end(),
                      [name](const auto& option) { return option.name == name; });
}

// A whole number written in decimal, or in hexadecimal with 0x.
std::optional<long> parseInteger(const std::string& text) {
  if (text.empty() || text.front() == '-' || text.front() == '+' || text.front() == ' ') {
    return std::nullopt;
  }
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 0);
  if (errno != 0 || end == text.c_str() || *end != '\0') {
    return std::nullopt;
  }
  return value;
}

// Stores the address of a network option; the error text, or empty.
std::string applyNetwork(const NetworkOption& option, const std::string& value,
                         CliOptions& options) {
  if (options.network) {
    return "only one of --tcp and --rfc2217 may be given";
  }
  if (!parseHostPort(value)) {
    std::string error = "option ";
    error += option.name;
    error += " needs HOST:PORT (an IPv6 address in brackets), not '" + value + "'";
    return error;
  }
  options.network = NetworkEndpoint{value, option.protocol};
  return {};
}

// Stores the value of a number option; the error text, or empty.
std::string applyNumber(const NumberOption& option, const std::string& value, CliOptions& options) {
  const std::optional<long> number = parseInteger(value);
  if (!number || *number < option.low || *number > option.high) {
    std::string error = "option ";
    error += option.name;
    error += " needs a number from " + std::to_string(option.low) + " to ";
    error += std::to_string(option.high) + ", not '" + value + "'";
    return error;
  }
  option.target(options) = static_cast<int>(*number);
  return {};
}

}  // namespace

CliParseResult parseCliOptions(const std::vector<std::string>& args) {
  CliParseResult result;
  CliOptions& options = result.options;
  for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
    std::string name = args[i];
    if (name == kEndOfOptions) {
      // The simulator takes no operands, so anything after "--" is a mistake.
      if (i + 1 < args.size()) {
        result.error = "unexpected argument " + args[i + 1];
      }
      break;
    }
    std::optional<std::string> inlineValue;
    if (const std::size_t equals = name.find('=');
        name.starts_with("--") && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name.resize(equals);
    }
    const auto flag = findOption(kFlags, name);
    const auto info = findOption(kInfoOptions, name);
    const auto number = findOption(kNumberOptions, name);
    const auto network = findOption(kNetworkOptions, name);
    const bool takesValue =
        number != kNumberOptions.end() || network != kNetworkOptions.end() || name == kLinkOption;
    if (!takesValue && flag == kFlags.end() && info == kInfoOptions.end()) {
      result.error = "unknown option " + name;
    } else if (!takesValue && inlineValue) {
      result.error = "option " + name + " takes no value";
    } else if (flag != kFlags.end()) {
      options.faults.*(flag->field) = true;
    } else if (!takesValue) {
      options.*(info->field) = true;
    } else if (!inlineValue && i + 1 >= args.size()) {
      result.error = "option " + name + " needs a value";
    } else {
      const std::string value = inlineValue ? *inlineValue : args[++i];
      if (number != kNumberOptions.end()) {
        result.error = applyNumber(*number, value, options);
      } else if (network != kNetworkOptions.end()) {
        result.error = applyNetwork(*network, value, options);
      } else if (value.empty()) {
        result.error = "option --link needs a path";
      } else {
        options.linkPath = value;
      }
    }
  }
  if (result.error.empty() && options.network && !options.linkPath.empty()) {
    result.error = "--link makes no sense with --tcp or --rfc2217";
  }
  return result;
}

std::string cliUsage(std::string_view program) {
  std::string text = "Usage: ";
  text += program;
  text += R"( [OPTION]...
Simulated KT 47200-M/PC RDS signal generator on a pseudo-terminal or a TCP port.
Prints the device path (or the address listened on) on the first line of standard
output and serves it until SIGINT, SIGTERM or SIGHUP.

  --link PATH           also make PATH a symbolic link to the device (an existing
                        symbolic link is replaced, any other file is left alone)
  --tcp HOST:PORT       serve the line's raw bytes over TCP instead, one client at a
                        time; an IPv6 address in brackets, port 0 picks a free port
  --rfc2217 HOST:PORT   the same with Telnet and the COM-PORT-OPTION (RFC 2217)
  --memory BYTES        program memory size (default 32768, at most 16777216)
Faults:
  --silent              carry out commands but send nothing back
  --ack-byte N          acknowledge with byte N (0 to 255, 0x.. allowed) instead of 0x11
  --noise               send junk (CR LF, a control byte, lower-case text) before
                        every reply line
  --list-cut N          LIST sends only N entry lines, then nothing more
  --keep-after-delete   acknowledge deletes but keep the slot
  --store-differs       store uploads with times one higher than sent
  --both-carriers       status line reports carriers A and B both active
  --freq-out-of-range   frequency line reports 87.4 and 108.1 MHz
  --missing-keywords    status line without BK and PROG, frequency line without FB
  --paced               receive and send at 960 characters per second (9600 baud)
  -h, --help            show this text and exit
  --version             show the version and exit
  --                    end of options
)";
  return text;
}

}  // namespace ktsim
