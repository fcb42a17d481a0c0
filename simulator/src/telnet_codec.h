// The server's side of Telnet with the COM-PORT-OPTION (RFC 2217), as pure code: separates
// the line's bytes from Telnet commands, answers option negotiation and the serial-port
// settings a client asks for, and escapes the line's 0xFF bytes for the network.
//
// The settings are remembered and reported back as a serial server would, but they change
// nothing about the simulated line.
#ifndef KT47200M_SIM_TELNET_CODEC_H
#define KT47200M_SIM_TELNET_CODEC_H

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "kt_common/telnet_codes.h"

namespace ktsim {

namespace telnet = kt::common::telnet;

class TelnetCodec {
 public:
  // The signature the server reports when a client asks for it.
  static constexpr std::string_view kSignature = "kt47200m-sim";

  // Takes bytes from the network, in pieces of any size. Appends the line's bytes to
  // `line` and what the server answers to `answers` (already in network form).
  void decode(std::string_view network, std::string& line, std::string& answers);

  // Appends the line's bytes in network form (0xFF doubled) to `network`.
  static void encode(std::string_view line, std::string& network);

  // Line settings as last set by the client (RFC 2217 codes).
  std::uint32_t baudRate() const { return baudRate_; }
  int dataSize() const { return dataSize_; }
  int parity() const { return parity_; }
  int stopSize() const { return stopSize_; }

 private:
  enum class State { Data, Command, Option, Sub, SubCommand };
  // Longest subnegotiation kept; longer ones are dropped.
  static constexpr std::size_t kMaxSubnegotiation = 64;

  void negotiate(unsigned char verb, unsigned char option, std::string& answers);
  void subnegotiate(std::string& answers);
  void answerComPort(unsigned char code, std::string_view value, std::string& answers);
  unsigned char control(unsigned char request);

  State state_ = State::Data;
  unsigned char verb_ = 0;
  std::string sub_;
  bool subTooLong_ = false;
  // Options in effect: ours (we WILL) and the client's (we said DO).
  std::array<bool, 256> ours_{};
  std::array<bool, 256> theirs_{};

  std::uint32_t baudRate_ = 9600;
  int dataSize_ = 8;
  int parity_ = 1;                  // NONE
  int stopSize_ = 1;                // 1 stop bit
  unsigned char outboundFlow_ = 1;  // no flow control
  unsigned char inboundFlow_ = 14;  // no flow control
  unsigned char breakState_ = 6;    // off
  unsigned char dtr_ = 9;           // off
  unsigned char rts_ = 12;          // off
};

}  // namespace ktsim

#endif  // KT47200M_SIM_TELNET_CODEC_H
