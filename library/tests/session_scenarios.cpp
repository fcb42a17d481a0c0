/*
 * Drives the library through whole command sequences and compares what it reports afterwards with
 * what was sent. Nothing here opens a port or prepares the generator, so the caller does both. The
 * scenarios share the generator's memory and settings: the first counts programs from zero and
 * removes its own, while the blank-name one leaves slot 8 filled. A failed ASSERT returns from the
 * scenario only, and the calling test would carry on after it.
 */
#include "session_scenarios.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "rds_kt47200m.h"

namespace kt_test {

std::vector<unsigned char> Groups(int count) {
  std::vector<unsigned char> data(static_cast<std::size_t>(count) * 13);
  for (std::size_t i = 0; i < data.size(); ++i) {
    // The subtraction wraps and the cast keeps the low byte, so index 255 gives 0 and index 256
    // gives 255 again.
    data[i] = static_cast<unsigned char>(255 - i);
  }
  return data;
}

void StoreListSelectDelete(
    const std::function<void(const std::vector<unsigned char>& sent)>& checkStored) {
  const std::vector<unsigned char> data = Groups(17);
  const int freeBefore = KT_GetFreeMemory();
  // 17 groups of 13 bytes take 221 bytes.
  ASSERT_GT(freeBefore, 221);
  // Times 0 makes the program endless; the follow-on 9 is passed to show below that it is dropped.
  ASSERT_EQ(KT_StoreProg(data.data(), 17, 5, 0, 9, "Demo 1"), KT_OK);
  EXPECT_EQ(KT_GetFreeMemory(), freeBefore - 221);
  EXPECT_EQ(KT_GetNumberOfProgs(), 1);

  sKT_ProgSlot* list = nullptr;
  ASSERT_EQ(KT_GetProgList(&list), KT_OK);
  EXPECT_EQ(list[0].slot, 5);
  EXPECT_STREQ(list[0].name, "Demo 1");
  EXPECT_EQ(list[0].groups, 17);
  EXPECT_EQ(list[0].bytes, 221);
  EXPECT_EQ(list[0].times, 0);
  EXPECT_EQ(list[0].next, 0);  // endless programs have no follow-on
  EXPECT_EQ(list[1].slot, 0);
  // Calling an empty std::function would throw. The hook runs here because the program is deleted
  // further down.
  if (checkStored) {
    checkStored(data);
  }

  ASSERT_EQ(KT_SelectProg(5), KT_OK);
  sKT_state state{};
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  EXPECT_EQ(state.prog, 5);

  ASSERT_EQ(KT_DeleteProg(5), KT_OK);
  EXPECT_EQ(KT_GetNumberOfProgs(), 0);
  EXPECT_EQ(KT_GetFreeMemory(), freeBefore);
  EXPECT_EQ(KT_DeleteProg(5), KT_ERR_SLOT_EMPTY);
}

void ANameEndingInABlankIsFoundAsListed() {
  const std::vector<unsigned char> data = Groups(1);
  ASSERT_EQ(KT_StoreProg(data.data(), 1, 8, 2, 0, "AB "), KT_OK);
  sKT_ProgSlot* list = nullptr;
  ASSERT_EQ(KT_GetProgList(&list), KT_OK);
  EXPECT_STREQ(list[0].name, "AB");
}

void SetStateThenGetStateRoundTrip() {
  sKT_state wanted{};
  // Selects no program, which is why 0 and not -1 is read back.
  wanted.prog = -1;
  wanted.freqA = 99.9;
  wanted.freqB = 104.2;
  wanted.freq = 0;
  wanted.sk = 1;
  wanted.bk = 0;
  wanted.dk = 1;
  wanted.pilot = 1;
  wanted.stereo = 0;
  wanted.st1l = 1;
  wanted.st1r = 0;
  wanted.st2l = 0;
  wanted.st2r = 1;
  ASSERT_EQ(KT_SetState(wanted), KT_OK);  // by value, also across the DLL boundary
  sKT_state got{};
  ASSERT_EQ(KT_GetState(&got), KT_OK);
  EXPECT_DOUBLE_EQ(got.freqA, 99.9);
  EXPECT_DOUBLE_EQ(got.freqB, 104.2);
  EXPECT_EQ(got.freq, 0);
  EXPECT_EQ(got.prog, 0);
  // Both arrays list the switches in the same order, so the index printed on failure names the
  // switch.
  const int wantedSwitches[] = {1, 0, 1, 1, 0, 1, 0, 0, 1};
  const int gotSwitches[] = {got.sk,   got.bk,   got.dk,   got.pilot, got.stereo,
                             got.st1l, got.st1r, got.st2l, got.st2r};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(gotSwitches[i], wantedSwitches[i]) << i;
  }
}

void ResetRestoresFactorySettings() {
  const std::vector<unsigned char> data = Groups(2);
  ASSERT_EQ(KT_StoreProg(data.data(), 2, 1, 1, 0, nullptr), KT_OK);
  ASSERT_EQ(KT_SetFreq(KT_FREQ_A, 100.0), KT_OK);
  ASSERT_EQ(KT_Reset(), KT_OK);
  EXPECT_EQ(KT_GetNumberOfProgs(), 0);  // listed anew after the reset
  sKT_state state{};
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  EXPECT_DOUBLE_EQ(state.freqA, 87.5);
}

}  // namespace kt_test
