// Turns one received command line (without its CR LF) into a command, and recognises
// the header of an upload. Pure functions: nothing here touches the generator.
#ifndef KT47200M_SIM_COMMAND_PARSER_H
#define KT47200M_SIM_COMMAND_PARSER_H

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "kt47200m_sim/generator.h"

namespace ktsim {

struct ResetCommand {
  bool operator==(const ResetCommand&) const = default;
};
struct FlagsCommand {
  bool operator==(const FlagsCommand&) const = default;
};
struct ListCommand {
  bool operator==(const ListCommand&) const = default;
};
// "FREQ A98.5": set a carrier frequency. The range is the generator's to check.
struct FrequencyCommand {
  Carrier carrier = Carrier::A;
  int tenths = 0;
  bool operator==(const FrequencyCommand&) const = default;
};
// "FREQ B": make a carrier the active one.
struct CarrierCommand {
  Carrier carrier = Carrier::A;
  bool operator==(const CarrierCommand&) const = default;
};
// "PILOT 1": switch a signal on or off.
struct SwitchCommand {
  Switch which = Switch::SK;
  bool on = false;
  bool operator==(const SwitchCommand&) const = default;
};
// "PROG 5": make a slot the transmitted program (0 = none).
struct SelectCommand {
  int slot = 0;
  bool operator==(const SelectCommand&) const = default;
};
// "PROG 5 0": delete a slot.
struct DeleteCommand {
  int slot = 0;
  bool operator==(const DeleteCommand&) const = default;
};

using Command = std::variant<ResetCommand, FlagsCommand, ListCommand, FrequencyCommand,
                             CarrierCommand, SwitchCommand, SelectCommand, DeleteCommand>;

// The fields of "PROG slot length times next name " as received. Ranges are checked
// when the upload is stored, not here.
struct UploadHeader {
  int slot = 0;
  int length = 0;
  int times = 0;
  int next = 0;
  std::string name;
  bool operator==(const UploadHeader&) const = default;
};

// Largest number of digits accepted in a numeric field.
inline constexpr std::size_t kMaxNumberDigits = 9;

// A command line without its CR LF. Fields are separated by exactly one blank.
// Returns nothing for an unknown or malformed line.
std::optional<Command> parseCommand(std::string_view line);

// Text that ends with a blank and may be a complete upload header: "PROG", four
// decimal numbers and a name of 0 to 8 non-blank characters, each field preceded by
// one blank, then the final blank.
std::optional<UploadHeader> parseUploadHeader(std::string_view text);

}  // namespace ktsim

#endif  // KT47200M_SIM_COMMAND_PARSER_H
