/*
 * Sends command bytes to the protocol engine through the fixture's send(), compares the text it
 * returns, and then inspects gen, the generator the commands act on. Starting states are mostly
 * set up on gen directly, so that a test depends on few commands. Silence is a result too: switch
 * and frequency commands, and refused ones, must return an empty string. Input carries over from
 * one send() to the next, and midLine() tells whether a command is still incomplete.
 */
#include "kt47200m_sim/protocol_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace ktsim::testing {
namespace {

using ProtocolEngineTest = EngineTest;

TEST_F(ProtocolEngineTest, FlagsReportsStatusAndFrequencies) {
  // FA and FB occur twice: first as 0 or 1 for the active carrier, then as the frequency in tenths
  // of a megahertz, so 875 is 87.5 MHz.
  EXPECT_EQ(send("FLAGS\r\n"),
            "SK=0 BK=0 DK=0 ST1L=0 ST1R=0 ST2L=0 ST2R=0 STEREO=1 PILOT=1 FA=1 FB=0 PROG=0\r\n"
            "FA=875 FB=1080\r\n");
  storeDirectly(12, "X", 13);
  ASSERT_TRUE(gen.selectProgram(12));
  ASSERT_TRUE(gen.setFrequencyTenths(Carrier::A, 985));
  ASSERT_TRUE(gen.setFrequencyTenths(Carrier::B, 1023));
  gen.setActiveCarrier(Carrier::B);
  gen.setSwitch(Switch::SK, true);
  gen.setSwitch(Switch::ST2R, true);
  gen.setSwitch(Switch::PILOT, false);
  EXPECT_EQ(send("FLAGS\r\n"),
            "SK=1 BK=0 DK=0 ST1L=0 ST1R=0 ST2L=0 ST2R=1 STEREO=1 PILOT=0 FA=0 FB=1 PROG=12\r\n"
            "FA=985 FB=1023\r\n");
}

TEST_F(ProtocolEngineTest, SwitchCommandsSetTheirSignalWithoutReply) {
  const Generator factory(kMemory);
  for (const Switch which : kAllSwitches) {
    const std::string name(switchName(which));
    for (const bool on : {true, false}) {
      gen.reset();
      // Starting from the opposite state makes a command that does nothing fail. The inner loop
      // then catches a command that reaches another switch.
      gen.setSwitch(which, !on);
      EXPECT_EQ(send(name + (on ? " 1" : " 0") + "\r\n"), "") << name;
      EXPECT_EQ(gen.switchOn(which), on) << name;
      for (const Switch other : kAllSwitches) {
        if (other != which) {
          EXPECT_EQ(gen.switchOn(other), factory.switchOn(other))
              << name << " changed " << switchName(other);
        }
      }
    }
  }
}

TEST_F(ProtocolEngineTest, FrequencyCommandsSetInRangeValuesOnly) {
  struct Case {
    std::string line;
    Carrier carrier;
    int expectedTenths;
  };
  // A refusal gives no reply, so only the frequency shows it: 87.4 MHz is below the range and
  // carrier A stays at its factory 875.
  const std::vector<Case> cases = {
      {"FREQ A98.5\r\n", Carrier::A, 985},   {"FREQ B108.0\r\n", Carrier::B, 1080},
      {"FREQ A87.5\r\n", Carrier::A, 875},   {"FREQ A87.4\r\n", Carrier::A, 875},
      {"FREQ B108.1\r\n", Carrier::B, 1080}, {"FREQ B0.0\r\n", Carrier::B, 1080},
  };
  for (const Case& c : cases) {
    gen.reset();
    EXPECT_EQ(send(c.line), "") << c.line;
    EXPECT_EQ(gen.frequencyTenths(c.carrier), c.expectedTenths) << c.line;
  }
}

TEST_F(ProtocolEngineTest, FreqWithLetterAloneSelectsTheCarrier) {
  EXPECT_EQ(send("FREQ B\r\n"), "");
  EXPECT_EQ(gen.activeCarrier(), Carrier::B);
  EXPECT_EQ(send("FREQ A\r\n"), "");
  EXPECT_EQ(gen.activeCarrier(), Carrier::A);
  EXPECT_EQ(gen.frequencyTenths(Carrier::A), 875);
}

TEST_F(ProtocolEngineTest, ResetAcknowledgesAndRestoresFactorySettings) {
  storeDirectly(3, "A", 13);
  ASSERT_TRUE(gen.selectProgram(3));
  gen.setSwitch(Switch::DK, true);
  EXPECT_EQ(send("RESET\r\n"), kAck);
  EXPECT_EQ(gen, Generator(kMemory));
}

TEST_F(ProtocolEngineTest, ListShowsSlotsInOrderThenTerminatorAndFreeMemory) {
  EXPECT_EQ(send("LIST\r\n"), "0 _ 0 0 0\r\nFREE=1000\r\n");
  storeDirectly(40, "AB_CD___", 130, 1, 0);
  storeDirectly(5, "########", 221, 0, 0);
  storeDirectly(6, "", 13, 99, 63);
  // The columns are slot, name, next, times and bytes, with next before times: slot 6 was stored
  // with times 99 and next 63. An empty name is shown as "_". The free memory is 1000 - 221 - 13 -
  // 130 = 636.
  EXPECT_EQ(send("LIST\r\n"),
            "5 ######## 0 0 221\r\n"
            "6 _ 63 99 13\r\n"
            "40 AB_CD___ 0 1 130\r\n"
            "0 _ 0 0 0\r\n"
            "FREE=636\r\n");
}

TEST_F(ProtocolEngineTest, SelectAcknowledgesStoredSlotsAndZero) {
  storeDirectly(5, "A", 13);
  EXPECT_EQ(send("PROG 5\r\n"), kAck);
  EXPECT_EQ(gen.program(), 5);
  EXPECT_EQ(send("PROG 0\r\n"), kAck);
  EXPECT_EQ(gen.program(), 0);
}

TEST_F(ProtocolEngineTest, SelectOfEmptyOrInvalidSlotGetsNoAcknowledgement) {
  storeDirectly(5, "A", 13);
  ASSERT_TRUE(gen.selectProgram(5));
  // 6 is a valid but empty slot, the other two are out of range. In each case the earlier
  // selection must survive.
  for (const std::string line : {"PROG 6\r\n", "PROG 64\r\n", "PROG 999\r\n"}) {
    EXPECT_EQ(send(line), "") << line;
    EXPECT_EQ(gen.program(), 5) << line;
  }
}

TEST_F(ProtocolEngineTest, DeleteAcknowledgesAndFreesMemory) {
  storeDirectly(5, "A", 130);
  storeDirectly(6, "B", 13);
  ASSERT_TRUE(gen.selectProgram(5));
  EXPECT_EQ(send("PROG 5 0\r\n"), kAck);
  EXPECT_FALSE(gen.hasSlot(5));
  EXPECT_TRUE(gen.hasSlot(6));
  // Only the 13 bytes of slot 6 still count. Slot 5 was also the selected program, so deleting it
  // has to bring the selection back to 0.
  EXPECT_EQ(gen.freeBytes(), kMemory - 13);
  EXPECT_EQ(gen.program(), 0);
  // The slot is empty afterwards either way.
  EXPECT_EQ(send("PROG 5 0\r\n"), kAck);
}

TEST_F(ProtocolEngineTest, DeleteOfSlotOutsideOneTo63IsIgnored) {
  storeDirectly(5, "A", 13);
  const Generator before = gen;
  // The second 0 makes this a deletion, so slot 0 is refused here although "PROG 0" alone is
  // acknowledged.
  EXPECT_EQ(send("PROG 0 0\r\n"), "");
  EXPECT_EQ(send("PROG 64 0\r\n"), "");
  EXPECT_EQ(gen, before);
}

TEST_F(ProtocolEngineTest, MalformedOrUnknownCommandsChangeNothingAndGetNoReply) {
  storeDirectly(5, "A", 13);
  const Generator before = gen;
  // Commands must match exactly: case, number of arguments, decimals, no trailing space, and CR LF
  // as the end. midLine() must be false after each, or the remains would spoil the next command.
  for (const std::string line :
       {"HELLO\r\n", "reset\r\n", "RESET\n", "FLAGS 1\r\n", "SK 2\r\n", "PILOT\r\n",
        "FREQ C98.5\r\n", "FREQ A98.55\r\n", "PROG 5 1\r\n", "PROG -5\r\n", "PROG 5 0 0\r\n",
        "LIST\r\r\n", "FL\rAGS\r\n", "RESET \r\n"}) {
    EXPECT_EQ(send(line), "") << line;
    EXPECT_EQ(gen, before) << line;
    EXPECT_FALSE(engine.midLine()) << line;
  }
}

TEST_F(ProtocolEngineTest, JunkBetweenCommandsIsSkipped) {
  // The last four bytes have no line end after them, yet midLine() stays false: blanks and control
  // characters do not begin a command.
  EXPECT_EQ(send("\r\n\r\r\n\n \x01\x7F\t"), "");
  EXPECT_FALSE(engine.midLine());
  EXPECT_EQ(send("RESET\r\n\r\n\nRESET\r\n"), kAck + kAck);
  EXPECT_EQ(send("\rRESET\r\n"), kAck);
}

TEST_F(ProtocolEngineTest, CommandsMayArriveInPieces) {
  EXPECT_EQ(send("RES"), "");
  EXPECT_TRUE(engine.midLine());
  EXPECT_EQ(send("ET\r"), "");
  // One call finishes RESET and begins FLAGS. The acknowledgement comes at once, and "FLA" is kept
  // for the next call.
  EXPECT_EQ(send("\nFLA"), kAck);
  const std::string flags = send("GS\r\n");
  EXPECT_NE(flags.find("FA=875 FB=1080\r\n"), std::string::npos);
  std::string out;
  for (const char byte : std::string("PROG 0\r\n")) {
    out += send(std::string(1, byte));
  }
  EXPECT_EQ(out, kAck);
}

TEST_F(ProtocolEngineTest, OverlongLineIsDroppedAndTheNextCommandWorks) {
  // A long run of bytes without a line end ends with a valid command: all of it is dropped.
  EXPECT_EQ(send(std::string(10000, 'X') + "RESET\r\n"), "");
  EXPECT_FALSE(engine.midLine());
  // Spaces before a command are skipped and do not count towards its length, so RESET still works.
  // In the next line they follow "SK 1" and belong to the line, which is dropped whole, leaving SK
  // off.
  EXPECT_EQ(send(std::string(ProtocolEngine::kMaxLineLength, ' ') + "RESET\r\n"), kAck);
  EXPECT_EQ(send("SK 1" + std::string(ProtocolEngine::kMaxLineLength, ' ') + "\r\n"), "");
  EXPECT_FALSE(gen.switchOn(Switch::SK));
  EXPECT_EQ(send("RESET\r\n"), kAck);
}

}  // namespace
}  // namespace ktsim::testing
