/*
 * Turns the incoming bytes into generator calls and reply bytes, one byte at a time, so a command
 * may be split anywhere between calls of feed(). Idle skips filler, Line collects a command,
 * Discard drops an overlong one, and Upload takes the hexadecimal data after a PROG header.
 * finishLine() runs a parsed command, while startUpload() and finishUpload() bracket a program's
 * data. The mode and the partial data last from call to call until reset().
 */
#include "kt47200m_sim/protocol_engine.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "command_parser.h"
#include "replies.h"

namespace ktsim {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr std::string_view kProgramPrefix = "PROG ";

// Bytes that are skipped between commands: blanks, line ends, control bytes, DEL.
bool isFiller(char byte) {
  // Where char is signed, bytes from 0x80 up would be negative and pass as filler without the
  // cast.
  const auto value = static_cast<unsigned char>(byte);
  return value <= 0x20 || value == 0x7F;
}

// Value of an upper-case hexadecimal digit, or -1.
int hexValue(char byte) {
  if (byte >= '0' && byte <= '9') {
    return byte - '0';
  }
  if (byte >= 'A' && byte <= 'F') {
    return byte - 'A' + 10;
  }
  return -1;
}

// Joins the lambdas into one overload set for std::visit, which does not compile if a command type
// has no handler.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

std::string ProtocolEngine::feed(std::string_view bytes, const Faults& faults) {
  std::string out;
  for (const char byte : bytes) {
    take(byte, faults, out);
  }
  // The bytes have been acted on all the same; only the replies are dropped.
  if (faults.silent) {
    out.clear();
  }
  return out;
}

void ProtocolEngine::reset() {
  // Only an upload under way loses its result; otherwise the outcome of the last one stays
  // readable.
  if (mode_ == Mode::Upload) {
    lastUpload_.reset();  // it ended unfinished
  }
  mode_ = Mode::Idle;
  line_.clear();
  std::vector<std::uint8_t>().swap(uploadData_);  // its memory too
}

void ProtocolEngine::take(char byte, const Faults& faults, std::string& out) {
  switch (mode_) {
    case Mode::Idle:
      if (!isFiller(byte)) {
        mode_ = Mode::Line;
        // LF and blank are filler, so a first byte can neither end a line nor complete the PROG
        // prefix.
        line_.assign(1, byte);
      }
      break;
    case Mode::Line:
      takeLineByte(byte, faults, out);
      break;
    case Mode::Discard:
      if (byte == kLf) {
        mode_ = Mode::Idle;
      }
      break;
    case Mode::Upload:
      takeUploadByte(byte, faults);
      break;
  }
}

void ProtocolEngine::takeLineByte(char byte, const Faults& faults, std::string& out) {
  if (byte == kLf) {
    finishLine(faults, out);
    return;
  }
  line_ += byte;
  // The CR counts towards the limit, as it is part of the line until finishLine() removes it.
  if (line_.size() >= kMaxLineLength) {
    // Too long for any command: drop it up to its line end.
    line_.clear();
    mode_ = Mode::Discard;
    return;
  }
  // Tried at each blank after the prefix. Until the header parses, startUpload() changes nothing
  // and the line goes on growing.
  if (byte == ' ' && line_.starts_with(kProgramPrefix)) {
    startUpload(faults, out);
  }
}

void ProtocolEngine::finishLine(const Faults& faults, std::string& out) {
  mode_ = Mode::Idle;
  // Empties the member before the command runs, so the next line starts clean on each return path.
  std::string line = std::exchange(line_, {});
  // A command ends in CR LF; a bare LF leaves a malformed line that is dropped.
  if (line.empty() || line.back() != kCr) {
    return;
  }
  line.pop_back();
  const std::optional<Command> command = parseCommand(line);
  if (!command) {
    return;
  }
  const char ack = static_cast<char>(faults.ackByte & 0xFF);
  Generator& gen = generator_;
  std::visit(Overloaded{
                 [&](const ResetCommand&) {
                   gen.reset();
                   out += ack;
                 },
                 [&](const FlagsCommand&) { out += flagsReply(gen, faults); },
                 [&](const ListCommand&) { out += listReply(gen, faults); },
                 [&](const FrequencyCommand& c) {
                   // The frequency, carrier and switch commands send no reply, whether or not the
                   // setting is taken.
                   if (!faults.ignoreSettings) {
                     gen.setFrequencyTenths(c.carrier, c.tenths);
                   }
                 },
                 [&](const CarrierCommand& c) {
                   if (!faults.ignoreSettings) {
                     gen.setActiveCarrier(c.carrier);
                   }
                 },
                 [&](const SwitchCommand& c) {
                   if (!faults.ignoreSettings) {
                     gen.setSwitch(c.which, c.on);
                   }
                 },
                 [&](const SelectCommand& c) {
                   // Selecting an empty slot is refused without an acknowledgement.
                   if (faults.ignoreSettings ? c.slot == 0 || gen.hasSlot(c.slot)
                                             : gen.selectProgram(c.slot)) {
                     // With ignoreSettings nothing is selected, and the acknowledgement depends
                     // only on the slot being 0 or filled.
                     out += ack;
                   }
                 },
                 [&](const DeleteCommand& c) {
                   // Deleting an empty slot leaves it empty, which is what was asked.
                   if (c.slot < 1 || c.slot > Generator::kMaxSlot) {
                     return;
                   }
                   // With keepAfterDelete the deletion is acknowledged although the program stays.
                   if (!faults.keepAfterDelete) {
                     gen.erase(c.slot);
                   }
                   out += ack;
                 },
             },
             *command);
}

void ProtocolEngine::startUpload(const Faults& faults, std::string& out) {
  const std::optional<UploadHeader> header = parseUploadHeader(line_);
  if (!header) {
    return;
  }
  line_.clear();
  mode_ = Mode::Upload;
  uploadSlot_ = header->slot;
  uploadTimes_ = header->times;
  uploadNext_ = header->next;
  uploadName_ = header->name;
  // Two digits make a byte, so a length of 3 announces 6 digits.
  uploadDigits_ = 2 * static_cast<std::size_t>(header->length);
  uploadDigitsSeen_ = 0;
  uploadData_.clear();
  // More than the whole memory can never be stored: its data are checked and counted,
  // not kept.
  uploadTooLarge_ = header->length > generator_.memoryBytes();
  if (!uploadTooLarge_) {
    uploadData_.reserve(static_cast<std::size_t>(header->length));
  }
  highNibble_ = -1;
  uploadBroken_ = false;
  uploadSawCr_ = false;
  // Acknowledges the header alone. The data get no reply; their outcome is kept in lastUpload_.
  out += static_cast<char>(faults.ackByte & 0xFF);
}

void ProtocolEngine::takeUploadByte(char byte, const Faults& faults) {
  // Tested first, so a line end closes a broken upload too.
  if (byte == kLf) {
    finishUpload(faults);
    return;
  }
  // The rest is swallowed up to the LF, so that leftover data are not read as commands.
  if (uploadBroken_) {
    return;
  }
  // A second CR falls through to the digit check and breaks the upload.
  if (byte == kCr && !uploadSawCr_) {
    uploadSawCr_ = true;
    return;
  }
  const int nibble = hexValue(byte);
  if (nibble < 0 || uploadSawCr_ || uploadDigitsSeen_ >= uploadDigits_) {
    // Not a digit, a digit after the CR, or more digits than announced.
    uploadBroken_ = true;
    uploadData_.clear();
    return;
  }
  // Counted even when the data are not kept, because finishUpload() compares the count with the
  // announced one.
  ++uploadDigitsSeen_;
  // -1 means that the next digit opens a byte: '4' then 'F' gives 4 * 16 + 15 = 79.
  if (highNibble_ < 0) {
    highNibble_ = nibble;
  } else {
    if (!uploadTooLarge_) {
      uploadData_.push_back(static_cast<std::uint8_t>(highNibble_ * 16 + nibble));
    }
    highNibble_ = -1;
  }
}

void ProtocolEngine::finishUpload(const Faults& faults) {
  mode_ = Mode::Idle;
  // A length of 2 needs exactly 4 digits, then CR and LF; fewer digits or a missing CR drop the
  // program.
  const bool complete = !uploadBroken_ && uploadSawCr_ && uploadDigitsSeen_ == uploadDigits_;
  if (!complete) {
    uploadData_.clear();
    lastUpload_.reset();
    return;
  }
  int times = uploadTimes_;
  // Stores a count one off but still in range: 3 becomes 4, and the maximum becomes one less. A
  // count out of range is left alone, so this fault does not make it valid.
  if (faults.storeDiffers && times >= 0 && times <= Generator::kMaxTimes) {
    times = times < Generator::kMaxTimes ? times + 1 : times - 1;
  }
  // For an upload that is too large the data are empty here, which is why admits() is given the
  // announced length separately.
  Slot program{uploadName_, times, uploadNext_, std::move(uploadData_)};
  uploadData_.clear();
  // A header out of range or a length beyond free memory is refused here.
  lastUpload_ = uploadTooLarge_
                    ? generator_.admits(uploadSlot_, program, static_cast<int>(uploadDigits_ / 2))
                    : generator_.store(uploadSlot_, std::move(program));
}

}  // namespace ktsim
