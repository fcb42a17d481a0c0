// The rules of the serial link: how reply lines and acknowledgements are read.
#include "link.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "session_line_fixture.h"

namespace kt_test {
namespace {

using LinkTest = SessionLineTest;

// A session waits for replies as long as the generator may take; only tests choose
// shorter times.
TEST(ReplyTimes, ASessionWaitsAsLongAsTheGeneratorMayTake) {
  const kt::Session session;
  EXPECT_EQ(session.Times().byte, kt::kByteTimeout);
  EXPECT_EQ(session.Times().line, kt::kLineTimeLimit);
}

// The free-memory line shows exactly what a reply line became.
int FreeMemoryAfter(kt::Session& session, ScriptedLine& line, const std::string& freeLineBytes) {
  line.Reply("0 END 0 0 0\r\n" + freeLineBytes);
  const int free = session.GetFreeMemory();
  EXPECT_EQ(line.Sent(), "LIST\r\n");
  return free;
}

TEST_F(LinkTest, BytesBeforeALineAreSkipped) {
  // Line ends, control bytes, lower-case text and bytes above 0x7F.
  EXPECT_EQ(FreeMemoryAfter(Session(), Line(),
                            "\r\n\r\n\x01\x80\xFF"
                            "abc FREE=100\r\n"),
            100);
}

TEST_F(LinkTest, ALineEndingInLineFeedAloneLosesItsLastCharacter) {
  EXPECT_EQ(FreeMemoryAfter(Session(), Line(), "FREE=123\n"), 12);
}

TEST_F(LinkTest, LinesShorterThanThreeBytesAreNoLines) {
  // "X" LF is no line: the status read fails at once.
  Line().Reply("X\n");
  sKT_state state{};
  EXPECT_EQ(Session().GetState(&state), KT_ERR_NO_ANSWER);
  EXPECT_EQ(state.freq, -1);
  EXPECT_EQ(Line().Sent(), "FLAGS\r\n");

  // "SK" LF is the line "S", which holds no keyword; the next line follows.
  Line().Reply("SK=1\r\nFA=985\r\n");
  ASSERT_EQ(Session().GetState(&state), KT_OK);
  Line().Reply("SK\nFA=1\r\nFA=990\r\n");
  ASSERT_EQ(Session().GetState(&state), KT_OK);
  EXPECT_EQ(state.sk, 1);        // "S" named no keyword: cached value kept
  EXPECT_EQ(state.freqA, -1.0);  // "FA=1" was read as the frequency line
}

TEST_F(LinkTest, ALongLineIsCutAndItsRestStartsTheNextLine) {
  // 1000 bytes without a line end: kept are the first 998.
  std::string status = "SK=1" + std::string(986, 'x') + "BK=1" + std::string(2, 'x') + "DK=1";
  ASSERT_EQ(status.size(), 1000U);
  Line().Reply(status + "FA=985 FB=1023\r\n");
  sKT_state state{};
  ASSERT_EQ(Session().GetState(&state), KT_OK);
  EXPECT_EQ(state.sk, 1);
  EXPECT_EQ(state.bk, 1);
  EXPECT_EQ(state.dk, 0);  // its value fell in the two bytes cut off
  EXPECT_DOUBLE_EQ(state.freqA, 98.5);
  EXPECT_DOUBLE_EQ(state.freqB, 102.3);
}

TEST_F(LinkTest, TheAcknowledgementMustBeTheVeryNextByte) {
  Line().Reply("P\x11");
  EXPECT_EQ(Session().Reset(), KT_ERR_NO_ANSWER);
  EXPECT_EQ(Line().Sent(), "RESET\r\n");
}

TEST_F(LinkTest, NoAnswerWithinTheTimeOut) {
  EXPECT_EQ(Session().Reset(), KT_ERR_NO_ANSWER);
  sKT_state state{};
  Line().Reply("SK=1\r\n");  // the second line never comes
  EXPECT_EQ(Session().GetState(&state), KT_ERR_NO_ANSWER);
  EXPECT_EQ(state.sk, -1);
}

TEST_F(LinkTest, AtMostAThousandBytesAreSkippedBeforeALine) {
  struct Case {
    std::size_t skipped;
    int result;
  };
  const Case cases[] = {
      {999, 100}, {1000, 100}, {1001, KT_ERR_NO_ANSWER}, {3000, KT_ERR_NO_ANSWER}};
  const std::string junk = "\r\nabc \x01\xFF";
  for (const Case& c : cases) {
    ScriptedLine fresh;  // nothing left over from the case before
    QuickSession session;
    ASSERT_EQ(session.Open(2, fresh.Path()), KT_OK);
    std::string noise;
    while (noise.size() < c.skipped) {
      noise += junk;
    }
    noise.resize(c.skipped);
    EXPECT_EQ(FreeMemoryAfter(session, fresh, noise + "FREE=100\r\n"), c.result) << c.skipped;
    ASSERT_EQ(session.Close(), KT_OK);
  }
}

// A line that babbles without end: every call still ends within its bound.
TEST_F(LinkTest, AnEndlessStreamEndsTheCallWithinItsBound) {
  struct Case {
    const char* what;
    std::string chunk;                 // written again and again
    std::chrono::milliseconds period;  // between two chunks
  };
  const Case cases[] = {
      {"noise", "\r\nline noise\x02\xFF", std::chrono::milliseconds(1)},
      {"a line that never ends, trickling", "X", std::chrono::milliseconds(5)},
  };
  for (const Case& c : cases) {
    ScriptedLine babbling;
    QuickSession session;
    ASSERT_EQ(session.Open(2, babbling.Path()), KT_OK);
    std::atomic<bool> stop{false};
    std::thread babble([&] {
      // Stops by itself long after any bound, so that a hanging call ends too.
      const auto end = kt::Clock::now() + std::chrono::seconds(20);
      while (!stop && kt::Clock::now() < end) {
        babbling.Send(c.chunk);
        std::this_thread::sleep_for(c.period);
      }
    });
    sKT_state state{};
    const auto start = kt::Clock::now();
    const int result = session.GetState(&state);
    const auto took = kt::Clock::now() - start;
    stop = true;
    babble.join();
    EXPECT_EQ(result, KT_ERR_NO_ANSWER) << c.what;
    EXPECT_LT(took, kQuickReplyTimes.line + std::chrono::seconds(1)) << c.what;
    EXPECT_EQ(babbling.Sent(), "FLAGS\r\n") << c.what;
    ASSERT_EQ(session.Close(), KT_OK);
  }
}

// A generator that answers faster than the 9600-baud line could carry the commands
// (a pseudo-terminal, a network port) does not stretch the next time-out.
TEST_F(LinkTest, AFastGeneratorDoesNotStretchTheTimeOut) {
  sKT_state state{};
  for (int i = 0; i < 300; ++i) {  // some 2.2 s of commands on the line
    Line().Reply("SK=0\r\nFA=900\r\n");
    ASSERT_EQ(Session().GetState(&state), KT_OK);
  }
  const auto start = kt::Clock::now();
  EXPECT_EQ(Session().Reset(), KT_ERR_NO_ANSWER);
  EXPECT_LT(kt::Clock::now() - start, kQuickReplyTimes.byte + std::chrono::milliseconds(700));
}

// Whatever came before a command (a reply too late for the command before, noise, what
// the device held before the open) is no answer to it: the answer is what follows it.
TEST_F(LinkTest, InputFromBeforeACommandIsNotItsAnswer) {
  struct Case {
    const char* what;
    std::string before;  // on the line before the command
    bool beforeOpen;     // already there when the port is opened
    std::string answer;  // what the generator answers to the command
    int result;          // of KT_Reset
  };
  const Case cases[] = {
      {"a late acknowledgement, then a wrong one", "\x11", false, "N", KT_ERR_NO_ANSWER},
      {"a wrong byte left over, then the acknowledgement", "N", false, "\x11", KT_OK},
      {"a wrong byte held by the device before the open", "N", true, "\x11", KT_OK},
      {"noise held before the open", "noise\r\n", true, "\x11", KT_OK},
  };
  for (const Case& c : cases) {
    ScriptedLine line;
    QuickSession session;
    if (c.beforeOpen) {
      line.Send(c.before);
    }
    ASSERT_EQ(session.Open(2, line.Path()), KT_OK) << c.what;
    if (!c.beforeOpen) {
      line.Send(c.before);
    }
    line.Reply(c.answer);
    EXPECT_EQ(session.Reset(), c.result) << c.what;
    EXPECT_EQ(line.Sent(), "RESET\r\n") << c.what;
    ASSERT_EQ(session.Close(), KT_OK);
  }
}

// A status reply that came after its query timed out is not taken for the next
// query's: every later call would stay one reply behind.
TEST_F(LinkTest, ALateStatusReplyIsDroppedBeforeTheNextQuery) {
  Line().Send("SK=0 FA=1\r\nFA=900 FB=900\r\n");
  Line().Reply("SK=1 FA=0 FB=1\r\nFA=1000 FB=1010\r\n");
  sKT_state state{};
  ASSERT_EQ(Session().GetState(&state), KT_OK);
  EXPECT_EQ(state.sk, 1);
  EXPECT_EQ(state.freq, 0);
  EXPECT_DOUBLE_EQ(state.freqA, 100.0);
  EXPECT_DOUBLE_EQ(state.freqB, 101.0);
}

}  // namespace
}  // namespace kt_test
