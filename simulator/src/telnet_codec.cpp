/*
 * Separates a client's network stream into line bytes and Telnet commands, and escapes line bytes
 * on the way back. decode() runs a state machine byte by byte: option requests go to negotiate(),
 * finished subnegotiations through subnegotiate() to answerComPort(). Their answers are ready
 * network bytes and must not pass through encode() again. Parser state, option states and port
 * settings live in the object, so a codec serves one connection, fed in order.
 */
#include "telnet_codec.h"

namespace ktsim {

namespace {

using namespace telnet;

// COM-PORT-OPTION commands of a client.
constexpr unsigned char kSignatureCode = 0;
constexpr unsigned char kSetBaudRate = 1;
constexpr unsigned char kSetDataSize = 2;
constexpr unsigned char kSetParity = 3;
constexpr unsigned char kSetStopSize = 4;
constexpr unsigned char kSetControl = 5;
constexpr unsigned char kSetLineStateMask = 10;
constexpr unsigned char kSetModemStateMask = 11;
constexpr unsigned char kPurgeData = 12;

bool supported(unsigned char option) {
  return option == kBinary || option == kSuppressGoAhead || option == kComPortOption;
}

void append(std::string& out, std::initializer_list<unsigned char> bytes) {
  for (const unsigned char byte : bytes) {
    out += static_cast<char>(byte);
  }
}

// Most significant byte first: 00 00 25 80 gives 0x2580, or 9600. A longer value would lose its
// leading bytes in the shift, so the caller checks for exactly four.
std::uint32_t bigEndian(std::string_view value) {
  std::uint32_t number = 0;
  for (const char byte : value) {
    number = (number << 8U) | static_cast<unsigned char>(byte);
  }
  return number;
}

std::string bigEndianBytes(std::uint32_t number) {
  std::string bytes(4, '\0');
  for (int i = 3; i >= 0; --i) {
    bytes[static_cast<std::size_t>(i)] = static_cast<char>(number & 0xFFU);
    number >>= 8U;
  }
  return bytes;
}

// A one-byte setting: 0 asks for the current value, a value in [low, high] sets it.
unsigned char setting(std::string_view value, int low, int high, int& current) {
  const int asked = static_cast<unsigned char>(value.front());
  // Anything outside the range, 0 included, leaves current as it is: with 5 to 8 allowed and 8
  // held, a request for 9 is answered with 8.
  if (asked >= low && asked <= high) {
    current = asked;
  }
  return static_cast<unsigned char>(current);
}

}  // namespace

void TelnetCodec::decode(std::string_view network, std::string& line, std::string& answers) {
  for (const char raw : network) {
    const auto byte = static_cast<unsigned char>(raw);
    // The state outlives the call, so a sequence cut between two reads, such as IAC ending one and
    // WILL starting the next, goes on where it stopped.
    switch (state_) {
      case State::Data:
        if (byte == kIac) {
          state_ = State::Command;
        } else {
          line += raw;
        }
        break;
      case State::Command:
        if (byte == kIac) {
          line += raw;  // an escaped 0xFF
          state_ = State::Data;
        } else if (byte == kWill || byte == kWont || byte == kDo || byte == kDont) {
          verb_ = byte;
          state_ = State::Option;
        } else if (byte == kSb) {
          sub_.clear();
          subTooLong_ = false;
          state_ = State::Sub;
        } else {
          state_ = State::Data;  // NOP, GA and the like carry nothing for the line
        }
        break;
      case State::Option:
        negotiate(verb_, byte, answers);
        state_ = State::Data;
        break;
      case State::Sub:
        if (byte == kIac) {
          state_ = State::SubCommand;
        } else if (sub_.size() < kMaxSubnegotiation) {
          sub_ += raw;
        } else {
          // The excess is dropped but remembered, so that a cut-off value is not answered as if it
          // were whole.
          subTooLong_ = true;
        }
        break;
      case State::SubCommand:
        if (byte == kIac) {
          sub_ += raw;
          state_ = State::Sub;
        } else {
          if (byte == kSe && !subTooLong_) {
            subnegotiate(answers);
          }
          state_ = State::Data;
        }
        break;
    }
  }
}

void TelnetCodec::encode(std::string_view line, std::string& network) {
  for (const char byte : line) {
    network += byte;
    // A data byte equal to IAC is doubled, or the peer would take it for the start of a command;
    // decode() undoes this.
    if (static_cast<unsigned char>(byte) == kIac) {
      network += byte;
    }
  }
}

// Answers only what changes an option's state, so that two peers never echo each other
// without end.
void TelnetCodec::negotiate(unsigned char verb, unsigned char option, std::string& answers) {
  const bool wanted = verb == kWill || verb == kDo;
  const bool byClient = verb == kWill || verb == kWont;
  // A reference, so the assignment below updates the table. WILL and WONT concern the client's
  // side, DO and DONT this one, and the two are tracked separately for each option.
  bool& state = byClient ? theirs_[option] : ours_[option];
  if (wanted && !supported(option)) {
    append(answers, {kIac, byClient ? kDont : kWont, option});
    return;
  }
  // The WILL that turns an option on gets DO; a repeated one ends here without an answer.
  if (state == wanted) {
    return;
  }
  state = wanted;
  const unsigned char yes = byClient ? kDo : kWill;
  const unsigned char no = byClient ? kDont : kWont;
  append(answers, {kIac, wanted ? yes : no, option});
}

void TelnetCodec::subnegotiate(std::string& answers) {
  // The first byte names the option and the second the command, so substr(2) below needs at least
  // two.
  if (sub_.size() < 2 || static_cast<unsigned char>(sub_[0]) != kComPortOption) {
    return;
  }
  answerComPort(static_cast<unsigned char>(sub_[1]), std::string_view(sub_).substr(2), answers);
}

void TelnetCodec::answerComPort(unsigned char code, std::string_view value, std::string& answers) {
  std::string reply;
  switch (code) {
    case kSignatureCode:
      if (!value.empty()) {
        return;  // the client telling its own signature
      }
      reply = kSignature;
      break;
    case kSetBaudRate:
      if (value.size() != 4) {
        return;
      }
      // Zero asks for the rate and changes nothing; either way the reply carries the rate now
      // held.
      if (const std::uint32_t asked = bigEndian(value); asked != 0) {
        baudRate_ = asked;
      }
      reply = bigEndianBytes(baudRate_);
      break;
    case kSetDataSize:
    case kSetParity:
    case kSetStopSize:
    case kSetControl:
      if (value.size() != 1) {
        return;
      }
      if (code == kSetDataSize) {
        reply = static_cast<char>(setting(value, 5, 8, dataSize_));
      } else if (code == kSetParity) {
        reply = static_cast<char>(setting(value, 1, 5, parity_));
      } else if (code == kSetStopSize) {
        reply = static_cast<char>(setting(value, 1, 3, stopSize_));
      } else {
        reply = static_cast<char>(control(static_cast<unsigned char>(value.front())));
      }
      break;
    case kSetLineStateMask:
    case kSetModemStateMask:
    case kPurgeData:
      if (value.size() != 1) {
        return;
      }
      reply = value;
      break;
    default:
      return;  // flow-control suspend and resume, and anything unknown: no answer
  }
  append(answers,
         {kIac, kSb, kComPortOption, static_cast<unsigned char>(code + kServerCodeOffset)});
  // A value byte can equal IAC and must be doubled, or it would break the subnegotiation; the
  // framing around it must stay undoubled.
  encode(reply, answers);
  append(answers, {kIac, kSe});
}

// SET-CONTROL: requests (0, 4, 7, 10, 13) get the current state, other codes set it.
unsigned char TelnetCodec::control(unsigned char request) {
  constexpr unsigned char kAskOutboundFlow = 0;
  constexpr unsigned char kAskBreak = 4;
  constexpr unsigned char kAskDtr = 7;
  constexpr unsigned char kAskRts = 10;
  constexpr unsigned char kAskInboundFlow = 13;
  constexpr unsigned char kLastCode = 19;
  switch (request) {
    case kAskOutboundFlow:
      return outboundFlow_;
    case kAskBreak:
      return breakState_;
    case kAskDtr:
      return dtr_;
    case kAskRts:
      return rts_;
    case kAskInboundFlow:
      return inboundFlow_;
    default:
      break;
  }
  // The asking codes have returned above and now serve as borders: 5 and 6 set break, 8 and 9 DTR,
  // 11 and 12 RTS, 14 to 16 inbound flow.
  if (request < kAskBreak || request >= 17) {
    // Outbound flow control: 1 to 3, and 17 to 19 (DCD, DTR, DSR).
    if (request <= kLastCode) {
      outboundFlow_ = request;
    }
  } else if (request < kAskDtr) {
    breakState_ = request;
  } else if (request < kAskRts) {
    dtr_ = request;
  } else if (request < kAskInboundFlow) {
    rts_ = request;
  } else {
    inboundFlow_ = request;
  }
  // A code above 19 stores nothing and is answered with 0.
  return request <= kLastCode ? request : 0;
}

}  // namespace ktsim
