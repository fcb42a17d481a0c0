// The Telnet side of rfc2217:// ports, byte for byte.
#include "telnet_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kt {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) {
    out += static_cast<char>(v);
  }
  return out;
}

// Runs `input` through the decoder in pieces of `piece` bytes; returns the
// line data and collects the answers.
std::string DecodeInPieces(TelnetCodec& codec, const std::string& input, std::size_t piece,
                           std::string& answers) {
  std::string data;
  for (std::size_t at = 0; at < input.size(); at += piece) {
    std::vector<unsigned char> buffer(
        input.begin() + static_cast<long>(at),
        input.begin() + static_cast<long>(std::min(at + piece, input.size())));
    const std::size_t n = codec.Decode(buffer.data(), buffer.size(), answers);
    data.append(buffer.begin(), buffer.begin() + static_cast<long>(n));
  }
  return data;
}

TEST(TelnetCodec, OpeningRequests) {
  TelnetCodec codec;
  EXPECT_EQ(codec.Start(), Bytes({0xFF, 0xFB, 0x00, 0xFF, 0xFD, 0x00,  // WILL, DO BINARY
                                  0xFF, 0xFB, 0x03, 0xFF, 0xFD, 0x03,  // WILL, DO SGA
                                  0xFF, 0xFB, 0x2C}));                 // WILL COM-PORT
  EXPECT_EQ(codec.ComPortAgreement(), TelnetCodec::ComPort::kPending);
}

TEST(TelnetCodec, LineSettingsAre9600EightNoneOneWithoutFlowControlDtrRtsOff) {
  EXPECT_EQ(TelnetCodec::LineSettings(),
            Bytes({0xFF, 0xFA, 0x2C, 0x01, 0x00, 0x00, 0x25, 0x80, 0xFF, 0xF0,  // 9600 baud
                   0xFF, 0xFA, 0x2C, 0x02, 0x08, 0xFF, 0xF0,                    // 8 data bits
                   0xFF, 0xFA, 0x2C, 0x03, 0x01, 0xFF, 0xF0,                    // no parity
                   0xFF, 0xFA, 0x2C, 0x04, 0x01, 0xFF, 0xF0,                    // 1 stop bit
                   0xFF, 0xFA, 0x2C, 0x05, 0x01, 0xFF, 0xF0,     // no outbound flow control
                   0xFF, 0xFA, 0x2C, 0x05, 0x0E, 0xFF, 0xF0,     // no inbound flow control
                   0xFF, 0xFA, 0x2C, 0x05, 0x09, 0xFF, 0xF0,     // DTR off
                   0xFF, 0xFA, 0x2C, 0x05, 0x0C, 0xFF, 0xF0}));  // RTS off
}

TEST(TelnetCodec, OutgoingIacIsDoubled) {
  const unsigned char data[] = {0x00, 0xFF, 0x41, 0xFF, 0xFF, 0xFE};
  std::string out = "x";
  AppendTelnetEscaped(data, sizeof data, out);
  EXPECT_EQ(out, Bytes({'x', 0x00, 0xFF, 0xFF, 0x41, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}));
}

// A server's greeting as a serial server sends it: SGA and BINARY both ways,
// WILL ECHO, DONT ECHO, DO COM-PORT-OPTION; then its notices and
// acknowledgements, and line data with an escaped 0xFF.
TEST(TelnetCodec, ServerGreetingNoticesAndDataInAnyPieces) {
  const std::string input =
      Bytes({0xFF, 0xFB, 0x03, 0xFF, 0xFD, 0x03, 0xFF, 0xFB, 0x01, 0xFF, 0xFE,
             0x01, 0xFF, 0xFD, 0x00, 0xFF, 0xFB, 0x00, 0xFF, 0xFD, 0x2C,  // greeting
             0xFF, 0xFA, 0x2C, 0x6B, 0x00, 0xFF, 0xF0,                    // modem state notice
             'O',  'K',  0xFF, 0xFF, 0x0D, 0x00,                          // OK, 0xFF, CR, NUL
             0xFF, 0xFA, 0x2C, 0x65, 0x00, 0x00, 0x25, 0x80, 0xFF, 0xF0,  // baud acknowledged
             0xFF, 0xF1,                                                  // NOP
             0xFF, 0xFA, 0x2C, 0x6A, 0xFF, 0xFF, 0xFF, 0xF0,              // 0xFF inside a notice
             0x11, 0x0D, 0x0A});
  const std::string data = Bytes({'O', 'K', 0xFF, 0x0D, 0x00, 0x11, 0x0D, 0x0A});
  for (std::size_t piece = 1; piece <= input.size(); ++piece) {
    TelnetCodec codec;
    static_cast<void>(codec.Start());
    std::string answers;
    EXPECT_EQ(DecodeInPieces(codec, input, piece, answers), data) << piece;
    EXPECT_EQ(answers, Bytes({0xFF, 0xFE, 0x01})) << piece;  // only DONT ECHO
    EXPECT_EQ(codec.ComPortAgreement(), TelnetCodec::ComPort::kAgreed) << piece;
  }
}

TEST(TelnetCodec, NegotiationAnswers) {
  struct Case {
    const char* what;
    std::string received;
    std::string answers;
    TelnetCodec::ComPort comPort;
  };
  using CP = TelnetCodec::ComPort;
  const Case cases[] = {
      {"refused com port", Bytes({0xFF, 0xFE, 0x2C}), "", CP::kRefused},
      {"refused by WONT com port", Bytes({0xFF, 0xFC, 0x2C}), "", CP::kPending},
      {"agreed twice", Bytes({0xFF, 0xFD, 0x2C, 0xFF, 0xFD, 0x2C}), "", CP::kAgreed},
      {"agreed, then withdrawn", Bytes({0xFF, 0xFD, 0x2C, 0xFF, 0xFE, 0x2C}),
       Bytes({0xFF, 0xFC, 0x2C}), CP::kRefused},
      {"unknown DO", Bytes({0xFF, 0xFD, 0x18}), Bytes({0xFF, 0xFC, 0x18}), CP::kPending},
      {"unknown WILL", Bytes({0xFF, 0xFB, 0x05}), Bytes({0xFF, 0xFE, 0x05}), CP::kPending},
      {"server refuses binary", Bytes({0xFF, 0xFC, 0x00, 0xFF, 0xFE, 0x00}), "", CP::kPending},
      {"binary agreed, then dropped", Bytes({0xFF, 0xFB, 0x00, 0xFF, 0xFC, 0x00}),
       Bytes({0xFF, 0xFE, 0x00}), CP::kPending},
      {"DONT of what is off", Bytes({0xFF, 0xFE, 0x18, 0xFF, 0xFC, 0x18}), "", CP::kPending},
  };
  for (const Case& c : cases) {
    TelnetCodec codec;
    static_cast<void>(codec.Start());
    std::string answers;
    EXPECT_EQ(DecodeInPieces(codec, c.received, c.received.size(), answers), "") << c.what;
    EXPECT_EQ(answers, c.answers) << c.what;
    EXPECT_EQ(codec.ComPortAgreement(), c.comPort) << c.what;
  }
}

TEST(TelnetCodec, WithoutBinaryFromTheServerCrNulIsCr) {
  TelnetCodec codec;
  static_cast<void>(codec.Start());
  std::string answers;
  const std::string refused = Bytes({0xFF, 0xFC, 0x00});  // WONT BINARY
  EXPECT_EQ(DecodeInPieces(codec, refused, 3, answers), "");
  const std::string input = Bytes({'A', 0x0D, 0x00, 'B', 0x0D, 0x0A, 0x00});
  EXPECT_EQ(DecodeInPieces(codec, input, 1, answers), Bytes({'A', 0x0D, 'B', 0x0D, 0x0A, 0x00}));
}

TEST(TelnetCodec, StartClearsEarlierNegotiation) {
  TelnetCodec codec;
  static_cast<void>(codec.Start());
  std::string answers;
  static_cast<void>(DecodeInPieces(codec, Bytes({0xFF, 0xFD, 0x2C, 0xFF, 0xFA, 0x2C}), 6, answers));
  EXPECT_EQ(codec.ComPortAgreement(), TelnetCodec::ComPort::kAgreed);
  static_cast<void>(codec.Start());
  EXPECT_EQ(codec.ComPortAgreement(), TelnetCodec::ComPort::kPending);
  // The unfinished subnegotiation of the earlier connection is gone too.
  EXPECT_EQ(DecodeInPieces(codec, "AB", 2, answers), "AB");
}

}  // namespace
}  // namespace kt
