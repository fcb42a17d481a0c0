// The simulator's command parser. Whatever it accepts must read back the same when
// written out again, and every command the library writes must be understood as meant.
//
// Input: the first byte chooses a check, the rest is its text or its arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "command_parser.h"
#include "fuzz_check.h"
#include "protocol.h"

namespace {

// The command as the library's command table writes it, without CR LF.
std::string Written(const ktsim::Command& command) {
  // The visitor returns std::string explicitly because its branches yield both literals and
  // strings. The last else takes whatever alternative remains, a command with only a slot, and
  // writes it as a deletion: slot 5 gives "PROG 5 0", while selecting it gives "PROG 5".
  return std::visit(
      [](const auto& c) -> std::string {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, ktsim::ResetCommand>) {
          return "RESET";
        } else if constexpr (std::is_same_v<T, ktsim::FlagsCommand>) {
          return "FLAGS";
        } else if constexpr (std::is_same_v<T, ktsim::ListCommand>) {
          return "LIST";
        } else if constexpr (std::is_same_v<T, ktsim::FrequencyCommand>) {
          // Integer division keeps the text exact: 1075 tenths become "107.5" and 5 become "0.5".
          // This relies on tenths not being negative, which CheckParsedLine asserts before it
          // writes the command out.
          return std::string("FREQ ") + (c.carrier == ktsim::Carrier::A ? 'A' : 'B') +
                 std::to_string(c.tenths / 10) + '.' + std::to_string(c.tenths % 10);
        } else if constexpr (std::is_same_v<T, ktsim::CarrierCommand>) {
          return std::string("FREQ ") + (c.carrier == ktsim::Carrier::A ? 'A' : 'B');
        } else if constexpr (std::is_same_v<T, ktsim::SwitchCommand>) {
          return std::string(ktsim::switchName(c.which)) + (c.on ? " 1" : " 0");
        } else if constexpr (std::is_same_v<T, ktsim::SelectCommand>) {
          return "PROG " + std::to_string(c.slot);
        } else {
          return "PROG " + std::to_string(c.slot) + " 0";
        }
      },
      command);
}

std::string Written(const ktsim::UploadHeader& h) {
  // The blank after the name belongs to the header text.
  return "PROG " + std::to_string(h.slot) + ' ' + std::to_string(h.length) + ' ' +
         std::to_string(h.times) + ' ' + std::to_string(h.next) + ' ' + h.name + ' ';
}

// Tries the same line as a command and as an upload header, independently. A refused line passes;
// an accepted one must have fields in range and survive being written and parsed again.
void CheckParsedLine(std::string_view line) {
  const std::optional<ktsim::Command> command = ktsim::parseCommand(line);
  if (command) {
    if (const auto* f = std::get_if<ktsim::FrequencyCommand>(&*command)) {
      FUZZ_CHECK(f->tenths >= 0 && f->tenths <= 99999);
    }
    if (const auto* p = std::get_if<ktsim::SelectCommand>(&*command)) {
      FUZZ_CHECK(p->slot >= 0);
    }
    if (const auto* p = std::get_if<ktsim::DeleteCommand>(&*command)) {
      FUZZ_CHECK(p->slot >= 0);
    }
    // The right side is an optional that holds a value, so a refusal of the rewritten text fails
    // the check just as a different command does.
    FUZZ_CHECK(ktsim::parseCommand(Written(*command)) == command);
  }
  const std::optional<ktsim::UploadHeader> header = ktsim::parseUploadHeader(line);
  if (header) {
    FUZZ_CHECK(header->slot >= 0 && header->length >= 0 && header->times >= 0 && header->next >= 0);
    FUZZ_CHECK(ktsim::validProgramName(header->name));
    FUZZ_CHECK(ktsim::parseUploadHeader(Written(*header)) == header);
  }
}

// Asserts that the library ended the command with CR LF before cutting it off, as parseCommand is
// given the bare line.
std::string WithoutLineEnd(std::string text) {
  FUZZ_CHECK(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0);
  text.resize(text.size() - 2);
  return text;
}

// Commands the library writes, with arguments from the input, as the simulator reads them.
void CheckLibraryCommands(const std::uint8_t* data, std::size_t size) {
  // Four bytes supply the selector, slot, frequency and upload numbers; those after them only feed
  // the name, which may therefore be empty.
  if (size < 4) {
    return;
  }
  const int which = data[0] % (KT_ST2R + 1);
  const bool on = (data[1] & 1U) != 0;
  const int slot = data[1] % (kt::protocol::kLastSlot + 1);
  const auto selector = static_cast<enmKT_switches>(which);

  const std::optional<ktsim::Command> switched =
      ktsim::parseCommand(WithoutLineEnd(kt::protocol::SwitchCommand(selector, on)));
  FUZZ_CHECK(switched.has_value());
  if (which <= KT_FREQ_B) {
    const auto* carrier = std::get_if<ktsim::CarrierCommand>(&*switched);
    FUZZ_CHECK(carrier != nullptr);
    // Switching one carrier off means selecting the other: KT_FREQ_A on and KT_FREQ_B off must
    // both give carrier A, the remaining two cases carrier B.
    FUZZ_CHECK((carrier->carrier == ktsim::Carrier::A) == ((which == KT_FREQ_A) == on));
  } else {
    const auto* signal = std::get_if<ktsim::SwitchCommand>(&*switched);
    FUZZ_CHECK(signal != nullptr && signal->on == on);
    // Selectors from KT_SK on index kSignalSwitches, so the enum and that table must keep the same
    // order.
    FUZZ_CHECK(ktsim::switchName(signal->which) ==
               kt::protocol::kSignalSwitches[which - KT_SK].keyword);
  }

  // Every frequency the library accepts, in steps the input picks.
  const int tenths = 875 + (data[2] | (data[3] << 8U)) % 206;
  const auto carrier = (data[0] & 0x80U) != 0 ? KT_FREQ_B : KT_FREQ_A;
  const std::optional<ktsim::Command> frequency =
      ktsim::parseCommand(WithoutLineEnd(kt::protocol::FrequencyCommand(carrier, tenths / 10.0)));
  FUZZ_CHECK(frequency.has_value());
  const auto* set = std::get_if<ktsim::FrequencyCommand>(&*frequency);
  // Many tenths have no exact double, so this also proves that the library's formatting brings
  // tenths / 10.0 back to the same digit.
  FUZZ_CHECK(set != nullptr && set->tenths == tenths);
  FUZZ_CHECK((set->carrier == ktsim::Carrier::A) == (carrier == KT_FREQ_A));

  FUZZ_CHECK(ktsim::parseCommand(WithoutLineEnd(kt::protocol::SelectCommand(slot))) ==
             ktsim::Command(ktsim::SelectCommand{slot}));
  // Slot 0 is tried for selection above but left out of deletion.
  if (slot > 0) {
    FUZZ_CHECK(ktsim::parseCommand(WithoutLineEnd(kt::protocol::DeleteCommand(slot))) ==
               ktsim::Command(ktsim::DeleteCommand{slot}));
  }

  // An upload header with a name of printable, non-blank characters from the input.
  std::string name;
  for (std::size_t i = 4; i < size && name.size() < kt::protocol::kMaxNameLength; ++i) {
    // Maps each byte onto the 94 characters from '!' to '~': 0 gives '!', 93 gives '~' and 94
    // gives '!' again. A blank would end the name early, because blanks separate the header's
    // fields.
    name.push_back(static_cast<char>('!' + data[i] % ('~' - '!' + 1)));
  }
  // The length is a whole number of groups, and the largest 16-bit count still fits an int.
  const int bytes = (data[2] | (data[3] << 8U)) * kt::protocol::kGroupBytes;
  const int times = data[2] % 100;
  const int next = data[3] % (kt::protocol::kLastSlot + 1);
  const std::optional<ktsim::UploadHeader> header =
      ktsim::parseUploadHeader(kt::protocol::UploadHeader(slot, bytes, times, next, name.c_str()));
  FUZZ_CHECK(header.has_value());
  FUZZ_CHECK(*header == (ktsim::UploadHeader{slot, bytes, times, next, name}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  // The lowest bit picks the check. Both get the input without this byte, so data[0] in
  // CheckLibraryCommands is the input's second byte.
  if ((data[0] & 1U) == 0) {
    CheckParsedLine(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  } else {
    CheckLibraryCommands(data + 1, size - 1);
  }
  return 0;
}
