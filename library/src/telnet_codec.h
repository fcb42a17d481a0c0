// The client's side of a Telnet connection with the COM-PORT-OPTION: the
// opening negotiation, the line settings, 0xFF escaping of outgoing data and
// an incremental decoder of the incoming stream. Pure byte work, no socket.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "kt_common/telnet_codes.h"

namespace kt {

namespace telnet {
using namespace common::telnet;  // the codes both ends share

// The values of the COM-PORT-OPTION's commands that this library sends.
inline constexpr unsigned char kParityNone = 1;
inline constexpr unsigned char kStopBitsOne = 1;
inline constexpr unsigned char kControlNoFlowOutbound = 1;
inline constexpr unsigned char kControlDtrOff = 9;
inline constexpr unsigned char kControlRtsOff = 12;
inline constexpr unsigned char kControlNoFlowInbound = 14;
}  // namespace telnet

// Appends `size` bytes of line data to `out`, each 0xFF doubled.
void AppendTelnetEscaped(const unsigned char* data, std::size_t size, std::string& out);

// Plain data (no pointers, trivially copyable), so that a transport can keep
// it in its link between calls.
class TelnetCodec {
 public:
  enum class ComPort { kPending, kAgreed, kRefused };

  // Clears all negotiation state, then returns the opening requests: WILL and
  // DO BINARY, WILL and DO SUPPRESS-GO-AHEAD, WILL COM-PORT-OPTION.
  std::string Start();

  // The line settings as COM-PORT-OPTION subnegotiations: 9600 baud, 8 data
  // bits, no parity, 1 stop bit, no flow control either way, DTR off, RTS off.
  // To be sent once the server has agreed to the option.
  static std::string LineSettings();

  // Decodes `size` received bytes in place: the line data among them are
  // moved to the front of `bytes` and their number returned. Telnet commands
  // and subnegotiations are dropped, IAC IAC becomes one 0xFF, and the answers
  // the negotiation calls for are appended to `answers`. A command split
  // across calls is continued with the next call.
  std::size_t Decode(unsigned char* bytes, std::size_t size, std::string& answers);

  // What the server said to WILL COM-PORT-OPTION so far.
  ComPort ComPortAgreement() const;

 private:
  enum class Option : unsigned char { kNo, kWantYes, kYes };
  enum class Step : unsigned char { kData, kIac, kVerb, kSub, kSubIac, kCr };

  void Negotiate(unsigned char verb, unsigned char option, std::string& answers);
  // The state of an option this client takes part in (BINARY, SGA and, on
  // this side only, COM-PORT-OPTION); nullptr for every other option, which
  // stays off.
  Option* StateOf(bool local, unsigned char option);

  std::array<Option, 3> local_{};   // by OptionIndex: what this side performs
  std::array<Option, 3> remote_{};  // what the server performs
  bool comPortRequested_ = false;
  Step step_ = Step::kData;
  unsigned char verb_ = 0;
};

}  // namespace kt
