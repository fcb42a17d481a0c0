/*
 * Turns the simulator's command line into options plus an error text, and builds the usage text.
 * Constant tables tie option names to their targets and limits; parseCliOptions registers their
 * rows with a CLI11 parser, which writes flags straight into the options and leaves the tables'
 * other values as text in RawValues. Once the parse has succeeded, those texts are checked in a
 * fixed order and copied over. The checking helpers return an error text, empty for success, and
 * the first error stops the later checks, so the options are complete only when the error is
 * empty.
 */
#include "kt47200m_sim/cli_options.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "mpx_cli_options.h"

namespace ktsim {

namespace {

// A member pointer lets the parser write the bool in place, so a flag needs no step after the
// parse.
struct Flag {
  std::string_view name;
  bool Faults::*field;
};

// The row count is written out and must grow with the list: a count that is too large would leave
// a row with an empty name and a null member pointer.
constexpr std::array<Flag, 9> kFlags{{
    {"--silent", &Faults::silent},
    {"--noise", &Faults::noise},
    {"--keep-after-delete", &Faults::keepAfterDelete},
    {"--ignore-settings", &Faults::ignoreSettings},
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
  // A function rather than a member pointer, because a pointer to a member of CliOptions cannot
  // reach a field nested in its faults. The lambdas below capture nothing, so they convert to this
  // type and the table can stay constexpr.
  int& (*target)(CliOptions&);
};

// Both limits are inclusive. The -1 that turns listCutAfter off cannot be given, only left as the
// default. The clock speeds start at 1 because a speed of 0 would stop the clock.
constexpr std::array<NumberOption, 5> kNumberOptions{{
    {"--ack-byte", 0, 255, [](CliOptions& o) -> int& { return o.faults.ackByte; }},
    {"--list-cut", 0, Generator::kMaxSlot,
     [](CliOptions& o) -> int& { return o.faults.listCutAfter; }},
    {"--memory", 0, kMaxMemoryBytes, [](CliOptions& o) -> int& { return o.memoryBytes; }},
    {"--clock-speed", 1, kMaxClockSpeed, [](CliOptions& o) -> int& { return o.clockSpeed; }},
    // The multiplex signal runs on the generator's clock: its speed is the clock's.
    {"--mpx-speed", 1, kMaxClockSpeed, [](CliOptions& o) -> int& { return o.clockSpeed; }},
}};

// The two names of the clock's speed, as indices into kNumberOptions.
constexpr std::size_t kClockSpeedOption = 3;
constexpr std::size_t kMpxSpeedOption = 4;
// The indices are plain numbers, so a row inserted above these two breaks the build here instead
// of making the speed comparison look at the wrong options.
static_assert(kNumberOptions[kClockSpeedOption].name == "--clock-speed");
static_assert(kNumberOptions[kMpxSpeedOption].name == "--mpx-speed");

constexpr std::string_view kLinkOption = "--link";
constexpr std::string_view kTraceOption = "--trace";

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

// Options that only ask for information: their names as the parser takes them, and what
// they set.
struct InfoOption {
  std::string_view names;
  bool CliOptions::*field;
};

constexpr std::array<InfoOption, 2> kInfoOptions{{
    {"-h,--help", &CliOptions::help},
    {"--version", &CliOptions::version},
}};

// A whole number written in decimal, or in hexadecimal with 0x.
std::optional<long> parseInteger(const std::string& text) {
  // strtol would accept a sign or leading blanks, so they are refused first: "+5" and " 5" give
  // nothing.
  if (text.empty() || text.front() == '-' || text.front() == '+' || text.front() == ' ') {
    return std::nullopt;
  }
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success; an old value left here would
  // make a good number look refused.
  errno = 0;
  // Base 0 lets the prefix choose the base: "0x11" gives 17, "17" gives 17, and a leading 0 means
  // octal, so "010" gives 8.
  const long value = std::strtol(text.c_str(), &end, 0);
  // The whole text must be used up: "12x" stops at the x and "0x" stops after the 0, so both are
  // refused.
  if (errno != 0 || end == text.c_str() || *end != '\0') {
    return std::nullopt;
  }
  return value;
}

// Checks the address of a network option; the error text, or empty.
std::string checkNetwork(const NetworkOption& option, const std::string& value) {
  if (parseHostPort(value)) {
    return {};
  }
  std::string error = "option ";
  error += option.name;
  error += " needs HOST:PORT (an IPv6 address in brackets), not '" + value + "'";
  return error;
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
  // The range check comes first, so the narrowing from long to int cannot change the value.
  option.target(options) = static_cast<int>(*number);
  return {};
}

// The simulator's text for what the parser refused: a value missing after an option
// ("--link: 1 required TEXT missing"), a value given to a flag ("silent was given a
// disallowed flag override"), or the parser's own text.
std::string parseErrorText(const CLI::ParseError& error) {
  // The matches below depend on CLI11's wording. "--link: 1 required TEXT missing" becomes "option
  // --link needs a value"; should the wording differ, the parser's own text is passed on.
  std::string text = error.what();
  if (const std::size_t colon = text.find(": ");
      colon != std::string::npos && text.find("required", colon) != std::string::npos &&
      text.ends_with("missing")) {
    return "option " + text.substr(0, colon) + " needs a value";
  }
  if (const std::size_t given = text.find(" was given a disallowed flag override");
      given != std::string::npos) {
    // The parser names the flag without its dashes here, so they are put back: "silent" becomes
    // "option --silent takes no value".
    return "option --" + text.substr(0, given) + " takes no value";
  }
  return text;
}

// What the parser left over: "--" and what follows it, or an argument no option takes.
std::string extraArgumentText(const std::vector<std::string>& remaining) {
  // The list must not be empty; the caller checks that.
  const std::string& first = remaining.front();
  if (first == kEndOfOptions) {
    // The simulator takes no operands, so anything after "--" is a mistake.
    return remaining.size() > 1 ? "unexpected argument " + remaining[1] : std::string();
  }
  // Cuts a value off the name: "--foo=3" is reported as "--foo". Without an equals sign the
  // position is npos and substr keeps the whole text; an argument not starting with "--" is shown
  // as given.
  const std::size_t equals = first.find('=');
  return "unknown option " + (first.starts_with("--") ? first.substr(0, equals) : first);
}

// The option values as the parser leaves them, before they are checked.
struct RawValues {
  // Numbers stay text until applyNumber, so that range errors are worded here and can quote what
  // was typed. Both arrays share their indices with the option tables.
  std::array<std::string, kNumberOptions.size()> numbers;
  std::array<std::string, kNetworkOptions.size()> networks;
  std::string link;
  std::string trace;
};

}  // namespace

// Expects the arguments without the program name, which would be reported as an unknown option.
// Asking for help or the version does not skip the checks: "--help --memory x" returns with help
// set and an error as well.
CliParseResult parseCliOptions(const std::vector<std::string>& args) {
  CliParseResult result;
  CliOptions& options = result.options;
  CLI::App app;
  // This has to come before the flags are added, since the parser's built-in help flag would clash
  // with the -h and --help registered below.
  app.set_help_flag();  // -h and --help are plain flags: the caller prints the usage
  app.allow_extras();   // reported below, in the simulator's words
  for (const InfoOption& info : kInfoOptions) {
    app.add_flag(std::string(info.names), options.*(info.field))->disable_flag_override();
  }
  for (const Flag& flag : kFlags) {
    // Without this the parser would accept "--silent=false"; now it refuses, and parseErrorText
    // rewords the refusal.
    app.add_flag(std::string(flag.name), options.faults.*(flag.field))->disable_flag_override();
  }
  // A value option given more than once keeps its last value.
  RawValues raw;
  std::array<CLI::Option*, kNumberOptions.size()> numbers{};
  for (std::size_t i = 0; i < kNumberOptions.size(); ++i) {
    numbers.at(i) = app.add_option(std::string(kNumberOptions.at(i).name), raw.numbers.at(i))
                        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  }
  std::array<CLI::Option*, kNetworkOptions.size()> networks{};
  for (std::size_t i = 0; i < kNetworkOptions.size(); ++i) {
    // Repeats are let through here so that the count check after the parse can refuse them in the
    // simulator's words, instead of one address silently winning.
    networks.at(i) = app.add_option(std::string(kNetworkOptions.at(i).name), raw.networks.at(i))
                         ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  }
  CLI::Option* link = app.add_option(std::string(kLinkOption), raw.link)
                          ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  MpxOptionValues mpxValues;
  addMpxOptions(app, mpxValues);
  CLI::Option* trace = app.add_option(std::string(kTraceOption), raw.trace)
                           ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // as the parser takes them
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    result.error = parseErrorText(error);
    return result;
  }
  if (!app.remaining().empty()) {
    result.error = extraArgumentText(app.remaining());
    // A lone "--" at the end gives an empty text, which is no error, and the checks go on.
    if (!result.error.empty()) {
      return result;
    }
  }
  for (std::size_t i = 0; i < kNumberOptions.size() && result.error.empty(); ++i) {
    // Only options that were given are applied, so the others keep the defaults of CliOptions.
    if (numbers.at(i)->count() > 0) {
      result.error = applyNumber(kNumberOptions.at(i), raw.numbers.at(i), options);
    }
  }
  // Both options write the same field, and the loop above runs in table order, so --mpx-speed
  // would win wherever it stood. The parsed numbers are compared, not the texts: 10 and 0xa agree,
  // 10 and 20 are refused.
  if (result.error.empty() && numbers.at(kClockSpeedOption)->count() > 0 &&
      numbers.at(kMpxSpeedOption)->count() > 0 &&
      parseInteger(raw.numbers.at(kClockSpeedOption)) !=
          parseInteger(raw.numbers.at(kMpxSpeedOption))) {
    result.error =
        "options --clock-speed and --mpx-speed set the same clock; give one, or both "
        "with the same value, not '" +
        raw.numbers.at(kClockSpeedOption) + "' and '" + raw.numbers.at(kMpxSpeedOption) + "'";
  }
  std::size_t networkCount = 0;
  for (std::size_t i = 0; i < kNetworkOptions.size() && result.error.empty(); ++i) {
    // The count runs across both options, so one --tcp plus one --rfc2217 reaches 2 on the second
    // pass, just as --tcp given twice does on the first.
    networkCount += networks.at(i)->count();
    if (networkCount > 1) {
      result.error = "only one of --tcp and --rfc2217 may be given";
    } else if (networks.at(i)->count() == 1) {
      result.error = checkNetwork(kNetworkOptions.at(i), raw.networks.at(i));
      options.network = NetworkEndpoint{raw.networks.at(i), kNetworkOptions.at(i).protocol};
    }
  }
  if (result.error.empty() && link->count() > 0) {
    // An empty path is refused because an empty linkPath stands for no link, as the check against
    // the network options below relies on.
    if (raw.link.empty()) {
      result.error = "option --link needs a path";
    }
    options.linkPath = raw.link;
  }
  if (result.error.empty() && trace->count() > 0) {
    if (raw.trace.empty()) {
      result.error = "option --trace needs a file";
    }
    options.tracePath = raw.trace;
  }
  // Needs both the network and the link already stored, so it follows their blocks.
  if (result.error.empty() && options.network && !options.linkPath.empty()) {
    result.error = "--link makes no sense with --tcp or --rfc2217";
  }
  if (result.error.empty()) {
    // Runs last and only without an earlier error, because it is handed the same error text to
    // report into.
    options.mpx = mpxOutputOf(mpxValues, result.error);
  }
  return result;
}

// The multiplex options' text goes between the fault and testing sections. Defaults and limits are
// typed into the text by hand, so a change to the limits in kNumberOptions or to the default
// memory size has to be repeated here.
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
  --trace FILE          append every byte received (>) and sent (<) to FILE, as the
                        library's KT47200M_TRACE does (- for standard error)
Faults:
  --silent              carry out commands but send nothing back
  --ack-byte N          acknowledge with byte N (0 to 255, 0x.. allowed) instead of 0x11
  --noise               send junk (CR LF, a control byte, lower-case text) before
                        every reply line
  --list-cut N          LIST sends only N entry lines, then nothing more
  --keep-after-delete   acknowledge deletes but keep the slot
  --ignore-settings     take frequency, carrier, switch and select commands but change
                        nothing
  --store-differs       store uploads with times one higher than sent
  --both-carriers       status line reports carriers A and B both active
  --freq-out-of-range   frequency line reports 87.4 and 108.1 MHz
  --missing-keywords    status line without BK and PROG, frequency line without FB
  --paced               receive and send at 960 characters per second (9600 baud)
)";
  text += mpxUsage();
  text += R"(Testing:
  --clock-speed N       run the generator's clock N times faster than real time (1 to
                        1000000, default 1): slots hand over to their next slot sooner,
                        and the multiplex signal is produced N times faster (as fast as
                        the machine renders it, when that is slower)
  -h, --help            show this text and exit
  --version             show the version and exit
  --                    end of options
)";
  return text;
}

}  // namespace ktsim
