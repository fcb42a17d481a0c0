// The library's state right after it was loaded into a process.
#include <gtest/gtest.h>

#include "rds_kt47200m.h"
#include "scripted_line.h"

namespace kt_test {
namespace {

// One test in its own program, so nothing ran before it.
TEST(AfterLoad, NothingOpenEnglishAndEverythingUnknown) {
  EXPECT_STREQ(KT_ErrorMsg(-3, 0), "Command could not be written to the RDS-coder.");
  EXPECT_EQ(KT_Close(), KT_ERR_PORT);
  EXPECT_EQ(KT_GetFreeMemory(), KT_ERR_PORT);

  ScriptedLine line;
  MapPort(1, line.Path());
  ASSERT_EQ(KT_Open(1), KT_OK);

  // The directory was never listed: every slot but 0 is empty.
  EXPECT_EQ(KT_SelectProg(5), KT_ERR_SLOT_EMPTY);

  // A reply without any keyword leaves every field unknown.
  line.Reply("OK\r\nNOTHING\r\n");
  sKT_state state{};
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  for (const int field : {state.prog, state.freq, state.sk, state.bk, state.dk, state.pilot,
                          state.stereo, state.st1l, state.st1r, state.st2l, state.st2r}) {
    EXPECT_EQ(field, -1);
  }
  EXPECT_EQ(state.freqA, -1.0);
  EXPECT_EQ(state.freqB, -1.0);
  EXPECT_EQ(line.Sent(), "FLAGS\r\n");
  EXPECT_EQ(KT_Close(), KT_OK);
}

}  // namespace
}  // namespace kt_test
