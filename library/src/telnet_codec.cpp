#include "telnet_codec.h"

namespace kt {
namespace {

using namespace telnet;

void AppendCommand(unsigned char verb, unsigned char option, std::string& out) {
  out += static_cast<char>(kIac);
  out += static_cast<char>(verb);
  out += static_cast<char>(option);
}

void AppendComPortCommand(unsigned char command, const unsigned char* value, std::size_t size,
                          std::string& out) {
  out += static_cast<char>(kIac);
  out += static_cast<char>(kSb);
  out += static_cast<char>(kComPortOption);
  out += static_cast<char>(command);
  AppendTelnetEscaped(value, size, out);
  out += static_cast<char>(kIac);
  out += static_cast<char>(kSe);
}

// Index into the option state arrays; -1 for options this client refuses.
int OptionIndex(unsigned char option) {
  switch (option) {
    case kBinary:
      return 0;
    case kSuppressGoAhead:
      return 1;
    case kComPortOption:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

void AppendTelnetEscaped(const unsigned char* data, std::size_t size, std::string& out) {
  for (std::size_t i = 0; i < size; ++i) {
    out += static_cast<char>(data[i]);
    if (data[i] == kIac) {
      out += static_cast<char>(kIac);
    }
  }
}

std::string TelnetCodec::Start() {
  *this = TelnetCodec{};
  std::string out;
  for (const unsigned char option : {kBinary, kSuppressGoAhead}) {
    AppendCommand(kWill, option, out);
    AppendCommand(kDo, option, out);
    *StateOf(true, option) = Option::kWantYes;
    *StateOf(false, option) = Option::kWantYes;
  }
  AppendCommand(kWill, kComPortOption, out);
  *StateOf(true, kComPortOption) = Option::kWantYes;
  comPortRequested_ = true;
  return out;
}

TelnetCodec::Option* TelnetCodec::StateOf(bool local, unsigned char option) {
  const int index = OptionIndex(option);
  if (index < 0 || (!local && option == kComPortOption)) {
    return nullptr;  // the server's side of the option is the client's business
  }
  return local ? &local_[static_cast<std::size_t>(index)]
               : &remote_[static_cast<std::size_t>(index)];
}

std::string TelnetCodec::LineSettings() {
  constexpr unsigned long kBaud = 9600;
  const unsigned char baud[] = {
      static_cast<unsigned char>(kBaud >> 24), static_cast<unsigned char>(kBaud >> 16),
      static_cast<unsigned char>(kBaud >> 8), static_cast<unsigned char>(kBaud)};
  const unsigned char dataBits = 8;
  std::string out;
  AppendComPortCommand(kSetBaudRate, baud, sizeof baud, out);
  AppendComPortCommand(kSetDataSize, &dataBits, 1, out);
  AppendComPortCommand(kSetParity, &kParityNone, 1, out);
  AppendComPortCommand(kSetStopSize, &kStopBitsOne, 1, out);
  for (const unsigned char control :
       {kControlNoFlowOutbound, kControlNoFlowInbound, kControlDtrOff, kControlRtsOff}) {
    AppendComPortCommand(kSetControl, &control, 1, out);
  }
  return out;
}

TelnetCodec::ComPort TelnetCodec::ComPortAgreement() const {
  switch (local_[static_cast<std::size_t>(OptionIndex(kComPortOption))]) {
    case Option::kYes:
      return ComPort::kAgreed;
    case Option::kWantYes:
      return ComPort::kPending;
    case Option::kNo:
      break;
  }
  return comPortRequested_ ? ComPort::kRefused : ComPort::kPending;
}

// Each side of an option is No, WantYes (asked, no answer yet) or Yes. An
// answer is sent only when the state changes without our having asked, so two
// sides that both follow this never answer each other's answers.
void TelnetCodec::Negotiate(unsigned char verb, unsigned char option, std::string& answers) {
  const bool enable = verb == kWill || verb == kDo;
  const bool aboutUs = verb == kDo || verb == kDont;
  Option* state = StateOf(aboutUs, option);
  const unsigned char yes = aboutUs ? kWill : kDo;
  const unsigned char no = aboutUs ? kWont : kDont;
  if (state == nullptr) {
    if (enable) {
      AppendCommand(no, option, answers);  // refused; it stays off
    }
    return;
  }
  if (enable) {
    if (*state == Option::kNo) {
      AppendCommand(yes, option, answers);
    }
    *state = Option::kYes;
  } else {
    if (*state == Option::kYes) {
      AppendCommand(no, option, answers);
    }
    *state = Option::kNo;
  }
}

std::size_t TelnetCodec::Decode(unsigned char* bytes, std::size_t size, std::string& answers) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char byte = bytes[i];
    switch (step_) {
      case Step::kCr:
        // Without BINARY from the server, CR is sent as CR NUL or CR LF.
        step_ = Step::kData;
        if (byte == 0) {
          break;
        }
        [[fallthrough]];
      case Step::kData:
        if (byte == kIac) {
          step_ = Step::kIac;
        } else {
          bytes[out++] = byte;
          if (byte == '\r' && *StateOf(false, kBinary) != Option::kYes) {
            step_ = Step::kCr;
          }
        }
        break;
      case Step::kIac:
        if (byte == kIac) {
          bytes[out++] = byte;
          step_ = Step::kData;
        } else if (byte == kSb) {
          step_ = Step::kSub;
        } else if (byte >= kWill && byte <= kDont) {
          verb_ = byte;
          step_ = Step::kVerb;
        } else {
          step_ = Step::kData;  // NOP, GA, DM and the other two-byte commands
        }
        break;
      case Step::kVerb:
        Negotiate(verb_, byte, answers);
        step_ = Step::kData;
        break;
      case Step::kSub:
        // The server's notices (line and modem state, acknowledged settings)
        // change nothing here.
        if (byte == kIac) {
          step_ = Step::kSubIac;
        }
        break;
      case Step::kSubIac:
        step_ = byte == kSe ? Step::kData : Step::kSub;
        break;
    }
  }
  return out;
}

}  // namespace kt
