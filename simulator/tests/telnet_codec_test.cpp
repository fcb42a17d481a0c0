// The Telnet side of an RFC 2217 serial server, byte for byte.
#include "telnet_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_text.h"

namespace ktsim {
namespace {

using namespace telnet;
using testing::bytes;

// Frames one RFC 2217 request or answer. The value goes in as it stands, so a caller whose value
// holds FF must pass it already doubled, as the escaped baud rate case does. An answer carries the
// request's code plus 100: request 1 is answered with 101.
std::string comPort(unsigned char code, const std::string& value) {
  return bytes({kIac, kSb, kComPortOption, code}) + value + bytes({kIac, kSe});
}

struct Case {
  std::string name;
  std::string network;  // what the client sends
  std::string line;     // what reaches the line
  std::string answers;  // what the server sends back
};

TEST(TelnetCodecTest, DecodesAndAnswers) {
  // Every case starts from a new codec, so the "asked" cases also pin the starting settings: a
  // baud rate of 0 is answered with 0x2580, which is 9600, and a data size of 0 with 8. The option
  // cases pin that only a change of state is answered: a second WILL, or a WONT for an option that
  // was never on, gets silence, which keeps two peers from answering each other forever.
  const std::vector<Case> cases = {
      {"plain data", "FLAGS\r\n", "FLAGS\r\n", ""},
      {"escaped FF", bytes({'A', kIac, kIac, 'B'}), bytes({'A', 0xFF, 'B'}), ""},
      {"NOP and GA carry nothing", bytes({'A', kIac, 241, kIac, 249, 'B'}), "AB", ""},
      {"WILL supported", bytes({kIac, kWill, kComPortOption}), "",
       bytes({kIac, kDo, kComPortOption})},
      {"DO supported", bytes({kIac, kDo, kSuppressGoAhead}), "",
       bytes({kIac, kWill, kSuppressGoAhead})},
      {"WILL unsupported", bytes({kIac, kWill, 1}), "", bytes({kIac, kDont, 1})},
      {"DO unsupported", bytes({kIac, kDo, 24}), "", bytes({kIac, kWont, 24})},
      {"WONT never enabled", bytes({kIac, kWont, kBinary}), "", ""},
      {"WILL twice answered once", bytes({kIac, kWill, kBinary, kIac, kWill, kBinary}), "",
       bytes({kIac, kDo, kBinary})},
      {"DO then DONT", bytes({kIac, kDo, kBinary, kIac, kDont, kBinary}), "",
       bytes({kIac, kWill, kBinary, kIac, kWont, kBinary})},
      {"baud rate set", comPort(1, bytes({0, 0, 0x4B, 0})), "",
       comPort(101, bytes({0, 0, 0x4B, 0}))},
      {"baud rate asked", comPort(1, bytes({0, 0, 0, 0})), "",
       comPort(101, bytes({0, 0, 0x25, 0x80}))},
      {"baud rate with FF escaped", comPort(1, bytes({0, 0, 0, kIac, kIac})), "",
       comPort(101, bytes({0, 0, 0, kIac, kIac}))},
      {"data size", comPort(2, bytes({7})), "", comPort(102, bytes({7}))},
      {"data size asked", comPort(2, bytes({0})), "", comPort(102, bytes({8}))},
      {"data size out of range keeps 8", comPort(2, bytes({9})), "", comPort(102, bytes({8}))},
      {"parity even", comPort(3, bytes({3})), "", comPort(103, bytes({3}))},
      {"stop size 2", comPort(4, bytes({2})), "", comPort(104, bytes({2}))},
      {"no flow control", comPort(5, bytes({1})), "", comPort(105, bytes({1}))},
      {"DTR asked", comPort(5, bytes({7})), "", comPort(105, bytes({9}))},
      {"RTS on", comPort(5, bytes({11})), "", comPort(105, bytes({11}))},
      {"signature asked", comPort(0, ""), "", comPort(100, "kt47200m-sim")},
      {"purge", comPort(12, bytes({3})), "", comPort(112, bytes({3}))},
      {"flow suspend has no answer", comPort(8, ""), "", ""},
      {"other option's subnegotiation", bytes({kIac, kSb, 24, 1, kIac, kSe}), "", ""},
      {"data around a subnegotiation", "A" + comPort(2, bytes({8})) + "B", "AB",
       comPort(102, bytes({8}))},
  };
  for (const Case& c : cases) {
    // A codec remembers enabled options and settings, so sharing one between cases would change
    // the later answers.
    TelnetCodec codec;
    std::string line;
    std::string answers;
    codec.decode(c.network, line, answers);
    EXPECT_EQ(line, c.line) << c.name;
    EXPECT_EQ(answers, c.answers) << c.name;
    // Byte by byte gives the same.
    TelnetCodec pieces;
    std::string pieceLine;
    std::string pieceAnswers;
    // A network read may end anywhere, even between IAC and its command or inside a
    // subnegotiation. The codec therefore has to carry its place over from call to call, and
    // decode has to append to both strings rather than replace them, or the totals compared below
    // would differ.
    for (const char byte : c.network) {
      pieces.decode(std::string(1, byte), pieceLine, pieceAnswers);
    }
    EXPECT_EQ(pieceLine, c.line) << c.name << " byte by byte";
    EXPECT_EQ(pieceAnswers, c.answers) << c.name << " byte by byte";
  }
}

TEST(TelnetCodecTest, SettingsAreRemembered) {
  TelnetCodec codec;
  std::string line;
  std::string answers;
  // Four requests back to back in one call, so each must end cleanly at its IAC SE for the next to
  // be seen. The rate 0x4B00 is 75 * 256 = 19200.
  codec.decode(comPort(1, bytes({0, 0, 0x4B, 0})) + comPort(2, bytes({7})) +
                   comPort(3, bytes({2})) + comPort(4, bytes({2})),
               line, answers);
  EXPECT_EQ(codec.baudRate(), 19200U);
  EXPECT_EQ(codec.dataSize(), 7);
  EXPECT_EQ(codec.parity(), 2);
  EXPECT_EQ(codec.stopSize(), 2);
}

TEST(TelnetCodecTest, AnOverlongSubnegotiationIsDropped) {
  TelnetCodec codec;
  std::string line;
  std::string answers;
  // Each of the 100 filler bytes is 8, a data size that would be answered if it came alone. The
  // empty answers thus show that the whole request is dropped, not shortened to its first byte,
  // and "OK" shows that plain data resumes after IAC SE.
  codec.decode(
      bytes({kIac, kSb, kComPortOption, 2}) + std::string(100, '\x08') + bytes({kIac, kSe}) + "OK",
      line, answers);
  EXPECT_EQ(line, "OK");
  EXPECT_EQ(answers, "");
}

TEST(TelnetCodecTest, EncodeDoublesFF) {
  std::string network;
  // Two adjacent FF bytes must become four: each is doubled by itself, since the receiver takes a
  // lone FF for the start of a command.
  TelnetCodec::encode(bytes({'A', 0xFF, 0xFF, 'B'}), network);
  EXPECT_EQ(network, bytes({'A', 0xFF, 0xFF, 0xFF, 0xFF, 'B'}));
}

}  // namespace
}  // namespace ktsim
