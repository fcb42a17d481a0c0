// Reset, status, frequencies and switches against a scripted line.
#include <cmath>
#include <limits>
#include <string>

#include "session_line_fixture.h"

namespace kt_test {
namespace {

using StatusTest = SessionLineTest;

// A record that GetState could not fill holds -1 in every field, since 0 is a real value there (a
// switch that is off, or carrier B).
void ExpectAllUnknown(const sKT_state& s) {
  for (const int field :
       {s.prog, s.freq, s.sk, s.bk, s.dk, s.pilot, s.stereo, s.st1l, s.st1r, s.st2l, s.st2r}) {
    EXPECT_EQ(field, -1);
  }
  EXPECT_EQ(s.freqA, -1.0);
  EXPECT_EQ(s.freqB, -1.0);
}

// Each test starts with one full reply already read, so the session has a cached value for every
// switch and the program. Later short replies can then show what is taken from that cache.
class StatusWithKnownCache : public StatusTest {
 protected:
  void SetUp() override {
    StatusTest::SetUp();
    // FA and FB mean different things on the two lines: first whether a carrier is active (1 or
    // 0), then its frequency in tenths of a MHz, so FA=985 reads as 98.5.
    Line().Reply(
        "SK=0 BK=0 DK=1 ST1L=0 ST1R=1 ST2L=0 ST2R=1 STEREO=1 PILOT=0 FA=1 FB=0 PROG=7\r\n"
        "FA=985 FB=1023\r\n");
    ASSERT_EQ(Session().GetState(&state_), KT_OK);
    ASSERT_EQ(Line().Sent(), "FLAGS\r\n");
  }
  sKT_state state_{};
};

TEST_F(StatusWithKnownCache, AFullReplyFillsEveryField) {
  EXPECT_EQ(state_.prog, 7);
  EXPECT_DOUBLE_EQ(state_.freqA, 98.5);
  EXPECT_DOUBLE_EQ(state_.freqB, 102.3);
  // FA=1 with FB=0 gives 1, carrier A; carrier B gives 0.
  EXPECT_EQ(state_.freq, 1);
  EXPECT_EQ(state_.sk, 0);
  EXPECT_EQ(state_.bk, 0);
  EXPECT_EQ(state_.dk, 1);
  EXPECT_EQ(state_.pilot, 0);
  EXPECT_EQ(state_.stereo, 1);
  EXPECT_EQ(state_.st1l, 0);
  EXPECT_EQ(state_.st1r, 1);
  EXPECT_EQ(state_.st2l, 0);
  EXPECT_EQ(state_.st2r, 1);
}

TEST_F(StatusWithKnownCache, MissingKeywordsKeepTheirCachedValues) {
  Line().Reply("SK=1 DK=0 PROG\r\nFA=1080\r\n");
  sKT_state s{};
  ASSERT_EQ(Session().GetState(&s), KT_OK);
  EXPECT_EQ(s.sk, 1);
  EXPECT_EQ(s.dk, 0);
  EXPECT_EQ(s.bk, 0);    // as cached
  EXPECT_EQ(s.st1r, 1);  // as cached
  EXPECT_EQ(s.freq, 1);  // as cached
  EXPECT_EQ(s.prog, 7);  // no number after PROG
  EXPECT_EQ(s.freqA, 108.0);
  EXPECT_EQ(s.freqB, -1.0);  // missing frequencies are unknown, not cached
}

TEST_F(StatusWithKnownCache, BothCarriersActiveIsAnUnusableReply) {
  // FB 1 without FA, while A was active before.
  Line().Reply("SK=1 FB=1 PROG=9\r\nFA=900 FB=900\r\n");
  sKT_state s{};
  // The cached FA=1 joins the new FB=1, so both carriers count as active and the whole record
  // comes back unknown.
  EXPECT_EQ(Session().GetState(&s), KT_ERR_NO_ANSWER);
  ExpectAllUnknown(s);

  // The switch values of that reply were kept; prog and frequencies were not.
  Line().Reply("FA=0 FB=1\r\nFA=\r\n");
  // This reply names neither SK nor PROG, so sk 1 can only come from the refused reply, and prog 7
  // rather than 9 from the one before it.
  ASSERT_EQ(Session().GetState(&s), KT_OK);
  EXPECT_EQ(s.sk, 1);
  EXPECT_EQ(s.prog, 7);
  EXPECT_EQ(s.freq, 0);
}

TEST_F(StatusTest, CarrierValues) {
  struct Case {
    const char* statusLine;
    int result;
    int freq;
  };
  const Case cases[] = {
      {"FA=1 FB=1", KT_ERR_NO_ANSWER, -1},
      {"FA=0 FB=1", KT_OK, 0},
      {"FA=1 FB=0", KT_OK, 1},
      {"FA=x FB=x", KT_OK, 0},
  };
  // The cases share one session, so their order matters: the last one follows FA=1, and its 0
  // shows that an unreadable value does not fall back on the cache as a missing keyword does.
  for (const Case& c : cases) {
    Line().Reply(std::string(c.statusLine) + "\r\nFA=985\r\n");
    sKT_state s{};
    EXPECT_EQ(Session().GetState(&s), c.result) << c.statusLine;
    EXPECT_EQ(s.freq, c.freq) << c.statusLine;
  }
}

TEST_F(StatusTest, FailuresLeaveTheRecordAsTheyShould) {
  EXPECT_EQ(Session().GetState(nullptr), KT_ERR_ARG);
  EXPECT_EQ(Line().Sent(), "");

  sKT_state s{};
  // 5 is a value no reply here gives, so it shows whether the call wrote to the record: a missing
  // answer overwrites it, a closed port leaves it alone.
  s.sk = 5;
  Line().Reply("SK=1\r\n");  // the frequency line never comes
  EXPECT_EQ(Session().GetState(&s), KT_ERR_NO_ANSWER);
  ExpectAllUnknown(s);

  ASSERT_EQ(Session().Close(), KT_OK);
  s.sk = 5;
  EXPECT_EQ(Session().GetState(&s), KT_ERR_PORT);
  EXPECT_EQ(s.sk, 5);
}

TEST_F(StatusTest, ResetMarksTheDirectoryForANewListing) {
  ListDirectory("", 500);
  Line().Reply("\x11");
  ASSERT_EQ(Session().Reset(), KT_OK);
  EXPECT_EQ(Line().Sent(), "RESET\r\n");
  Line().Reply("0 END 0 0 0\r\nFREE=900\r\n");
  EXPECT_EQ(Session().GetFreeMemory(), 900);
  EXPECT_EQ(Line().Sent(), "LIST\r\n");

  // A reset without acknowledgement leaves the directory valid.
  Line().Reply("X");
  EXPECT_EQ(Session().Reset(), KT_ERR_NO_ANSWER);
  // No answer is queued for a LIST, so 900 has to come from the directory already held.
  EXPECT_EQ(Session().GetFreeMemory(), 900);
  EXPECT_EQ(Line().Sent(), "RESET\r\n");
}

TEST_F(StatusTest, FrequencyCommandsAndTheirRange) {
  struct Case {
    enmKT_switches which;
    double mhz;
    int result;
    const char* sent;
  };
  // Every comparison with NaN is false, so a check that only looks for values below or above the
  // limits would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Both limits are allowed. 108.01 and 87.49 would round to 108.0 and 87.5 in the one-decimal
  // command, so the range has to be checked before formatting.
  const Case cases[] = {
      {KT_FREQ_B, 108.0, KT_OK, "FREQ B108.0\r\n"},
      {KT_FREQ_A, 87.5, KT_OK, "FREQ A87.5\r\n"},
      {KT_FREQ_A, 98.5, KT_OK, "FREQ A98.5\r\n"},
      {KT_FREQ_A, 108.01, KT_ERR_ARG, ""},
      {KT_FREQ_A, 87.49, KT_ERR_ARG, ""},
      {KT_FREQ_A, 120.0, KT_ERR_ARG, ""},
      {KT_FREQ_B, nan, KT_ERR_ARG, ""},
      {KT_SK, 100.0, KT_ERR_ARG, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Session().SetFreq(c.which, c.mhz), c.result) << c.mhz;
    EXPECT_EQ(Line().Sent(), c.sent) << c.mhz;
  }
}

TEST_F(StatusTest, ArgumentsAreCheckedBeforeTheConnection) {
  ASSERT_EQ(Session().Close(), KT_OK);
  // The port is closed, so KT_ERR_ARG instead of KT_ERR_PORT proves which check comes first.
  EXPECT_EQ(Session().SetFreq(static_cast<enmKT_switches>(2), 100.0), KT_ERR_ARG);
  EXPECT_EQ(Session().SetFreq(KT_FREQ_A, 100.0), KT_ERR_PORT);
  EXPECT_EQ(Session().SetSwitch(static_cast<enmKT_switches>(11), true), KT_ERR_ARG);
  EXPECT_EQ(Session().SetSwitch(static_cast<enmKT_switches>(-1), true), KT_ERR_ARG);
  EXPECT_EQ(Session().SetSwitch(KT_PILOT, true), KT_ERR_PORT);
  EXPECT_EQ(Session().GetState(nullptr), KT_ERR_ARG);
  EXPECT_EQ(Session().Reset(), KT_ERR_PORT);
  EXPECT_EQ(Session().SetState(sKT_state{}), KT_ERR_PORT);
}

TEST_F(StatusTest, SwitchCommandsOnTheWire) {
  // Switching one carrier off selects the other, so B off sends FREQ A. No reply is queued: these
  // commands succeed without an acknowledgement.
  EXPECT_EQ(Session().SetSwitch(KT_FREQ_B, false), KT_OK);
  EXPECT_EQ(Session().SetSwitch(KT_FREQ_A, false), KT_OK);
  EXPECT_EQ(Session().SetSwitch(KT_ST2R, true), KT_OK);
  EXPECT_EQ(Session().SetSwitch(KT_STEREO, false), KT_OK);
  EXPECT_EQ(Line().Sent(), "FREQ A\r\nFREQ B\r\nST2R 1\r\nSTEREO 0\r\n");
}

sKT_state Unknown() {
  sKT_state s{};
  s.prog = -1;
  s.freqA = -1.0;
  s.freqB = -1.0;
  s.freq = -1;
  s.sk = s.bk = s.dk = s.pilot = s.stereo = s.st1l = s.st1r = s.st2l = s.st2r = -1;
  return s;
}

TEST_F(StatusTest, SetStateSkipsUnknownFieldsAndKeepsItsOrder) {
  EXPECT_EQ(Session().SetState(Unknown()), KT_OK);
  EXPECT_EQ(Line().Sent(), "");

  // The program must be in the directory before SetState will select it.
  ListDirectory("3 THREE 0 1 13\r\n", 500);
  sKT_state s{};
  s.prog = 3;
  s.freqA = 98.5;
  s.freqB = 104.0;
  s.freq = 0;
  s.sk = 1;
  s.bk = 0;
  s.dk = 2;  // counts as off
  s.pilot = 1;
  s.stereo = 0;
  s.st1l = 1;
  s.st1r = 0;
  s.st2l = 1;
  s.st2r = 0;
  // One acknowledgement is enough for the thirteen commands: it answers PROG 3, the first, and the
  // rest do not wait for one.
  Line().Reply("\x11");
  EXPECT_EQ(Session().SetState(s), KT_OK);
  EXPECT_EQ(Line().Sent(),
            "PROG 3\r\nFREQ A98.5\r\nFREQ B104.0\r\nFREQ B\r\nSK 1\r\nBK 0\r\nDK 0\r\n"
            "PILOT 1\r\nSTEREO 0\r\nST1L 1\r\nST1R 0\r\nST2L 1\r\nST2R 0\r\n");
}

TEST_F(StatusTest, SetStateStopsAtTheFirstFailure) {
  sKT_state s = Unknown();
  s.prog = 0;  // never switches programs off
  s.freqA = 99.0;
  s.freqB = 120.0;  // refused
  s.sk = 1;
  // Frequency A has already gone out when B is refused, and it is not taken back; SK, which comes
  // later, is never sent.
  EXPECT_EQ(Session().SetState(s), KT_ERR_ARG);
  EXPECT_EQ(Line().Sent(), "FREQ A99.0\r\n");

  // A program missing from the directory: nothing is sent.
  ListDirectory("3 THREE 0 1 13\r\n", 500);
  s = Unknown();
  s.prog = 5;
  s.sk = 1;
  EXPECT_EQ(Session().SetState(s), KT_ERR_SLOT_EMPTY);
  EXPECT_EQ(Line().Sent(), "");
}

}  // namespace
}  // namespace kt_test
