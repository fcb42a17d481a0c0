// The rules of the serial link: how reply lines and acknowledgements are read.
#include <string>

#include "line_fixture.h"

namespace kt_test {
namespace {

using LinkTest = LineTest;

// The free-memory line shows exactly what a reply line became.
int FreeMemoryAfter(ScriptedLine& line, const std::string& freeLineBytes) {
  line.Reply("0 END 0 0 0\r\n" + freeLineBytes);
  const int free = KT_GetFreeMemory();
  EXPECT_EQ(line.Sent(), "LIST\r\n");
  return free;
}

TEST_F(LinkTest, BytesBeforeALineAreSkipped) {
  // Line ends, control bytes, lower-case text and bytes above 0x7F.
  EXPECT_EQ(FreeMemoryAfter(line(),
                            "\r\n\r\n\x01\x80\xFF"
                            "abc FREE=100\r\n"),
            100);
}

TEST_F(LinkTest, ALineEndingInLineFeedAloneLosesItsLastCharacter) {
  EXPECT_EQ(FreeMemoryAfter(line(), "FREE=123\n"), 12);
}

TEST_F(LinkTest, LinesShorterThanThreeBytesAreNoLines) {
  // "X" LF is no line: the status read fails at once.
  line().Reply("X\n");
  sKT_state state{};
  EXPECT_EQ(KT_GetState(&state), KT_ERR_NO_ANSWER);
  EXPECT_EQ(state.freq, -1);
  EXPECT_EQ(line().Sent(), "FLAGS\r\n");

  // "SK" LF is the line "S", which holds no keyword; the next line follows.
  line().Reply("SK=1\r\nFA=985\r\n");
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  line().Reply("SK\nFA=1\r\nFA=990\r\n");
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  EXPECT_EQ(state.sk, 1);        // "S" named no keyword: cached value kept
  EXPECT_EQ(state.freqA, -1.0);  // "FA=1" was read as the frequency line
}

TEST_F(LinkTest, ALongLineIsCutAndItsRestStartsTheNextLine) {
  // 1000 bytes without a line end: kept are the first 998.
  std::string status = "SK=1" + std::string(986, 'x') + "BK=1" + std::string(2, 'x') + "DK=1";
  ASSERT_EQ(status.size(), 1000U);
  line().Reply(status + "FA=985 FB=1023\r\n");
  sKT_state state{};
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  EXPECT_EQ(state.sk, 1);
  EXPECT_EQ(state.bk, 1);
  EXPECT_EQ(state.dk, 0);  // its value fell in the two bytes cut off
  EXPECT_DOUBLE_EQ(state.freqA, 98.5);
  EXPECT_DOUBLE_EQ(state.freqB, 102.3);
}

TEST_F(LinkTest, TheAcknowledgementMustBeTheVeryNextByte) {
  line().Reply("P\x11");
  EXPECT_EQ(KT_Reset(), KT_ERR_NO_ANSWER);
  EXPECT_EQ(line().Sent(), "RESET\r\n");
  // The late acknowledgement stays in the input for the next read.
  EXPECT_EQ(KT_Reset(), KT_OK);
}

TEST_F(LinkTest, NoAnswerWithinTheTimeOut) {
  EXPECT_EQ(KT_Reset(), KT_ERR_NO_ANSWER);
  sKT_state state{};
  line().Reply("SK=1\r\n");  // the second line never comes
  EXPECT_EQ(KT_GetState(&state), KT_ERR_NO_ANSWER);
  EXPECT_EQ(state.sk, -1);
}

TEST_F(LinkTest, PendingInputIsNotDiscardedBeforeACommand) {
  line().Reply("\x11");
  EXPECT_EQ(KT_SetSwitch(KT_PILOT, true), KT_OK);
  EXPECT_EQ(KT_Reset(), KT_OK);
  EXPECT_EQ(line().Sent(), "PILOT 1\r\nRESET\r\n");
}

}  // namespace
}  // namespace kt_test
