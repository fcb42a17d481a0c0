// The DLL under Wine against the Linux simulator, one simulator configuration
// per test suite (the harness starts the simulator with the options that the
// suite's name stands for; see CMakeLists.txt).
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "rds_kt47200m.h"
#include "session_scenarios.h"
#include "test_support.h"

namespace kt_wine {
namespace {

using kt_test::Groups;

// Port open on the simulated generator.
class Connected : public OnTestPort {
 protected:
  void SetUp() override {
    OnTestPort::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    ASSERT_EQ(KT_Open(port()), KT_OK);
  }
};

// The generator without faults, back at its factory settings before each test.
class Session : public Connected {
 protected:
  void SetUp() override {
    Connected::SetUp();
    ASSERT_EQ(KT_Reset(), KT_OK);
  }
};

TEST_F(Session, StoreListSelectDelete) {
  kt_test::StoreListSelectDelete();
}

TEST_F(Session, ANameEndingInABlankIsFoundAsListed) {
  kt_test::ANameEndingInABlankIsFoundAsListed();
}

TEST_F(Session, SetStateThenGetStateRoundTrip) {
  kt_test::SetStateThenGetStateRoundTrip();
}

TEST_F(Session, ResetRestoresFactorySettings) {
  kt_test::ResetRestoresFactorySettings();
}

// Every reply byte passes unchanged: the acknowledgement 0x11 is also the XON
// character, which a port with XON/XOFF flow control would swallow.
TEST_F(Session, AcknowledgementsAndRepliesArriveUnchanged) {
  for (int slot = 1; slot <= 3; ++slot) {
    const std::vector<unsigned char> data = Groups(slot);
    ASSERT_EQ(KT_StoreProg(data.data(), slot, slot, slot, 0, "BYTES"), KT_OK) << slot;
  }
  EXPECT_EQ(KT_SelectProg(2), KT_OK);
  EXPECT_EQ(KT_GetNumberOfProgs(), 3);
}

TEST_F(Session, OpeningAndClosing) {
  EXPECT_EQ(KT_Open(0), KT_ERR_ARG);
  EXPECT_EQ(KT_Open(9), KT_ERR_ARG);
  EXPECT_EQ(KT_Reset(), KT_OK);  // still open

  // The open port again: nothing happens, the directory stays valid.
  ASSERT_EQ(KT_GetNumberOfProgs(), 0);
  const DWORD handles = HandleCount();
  ASSERT_NE(handles, 0U);
  EXPECT_EQ(KT_Open(port()), KT_OK);
  EXPECT_EQ(HandleCount(), handles);

  // A port that does not exist, and a device that is no serial port: the open
  // port is released first, the failed open leaves no handle behind.
  for (const int failing : {kMissingPort, kNotASerialPort}) {
    ASSERT_EQ(KT_Open(port()), KT_OK);
    EXPECT_EQ(KT_Open(failing), KT_ERR_PORT) << failing;
    EXPECT_EQ(HandleCount(), handles - 1) << failing;
    EXPECT_EQ(KT_Reset(), KT_ERR_PORT) << failing;
    EXPECT_EQ(KT_Close(), KT_ERR_PORT) << failing;
  }

  ASSERT_EQ(KT_Open(port()), KT_OK);
  EXPECT_EQ(HandleCount(), handles);
  EXPECT_EQ(KT_Close(), KT_OK);
  EXPECT_EQ(HandleCount(), handles - 1);
  EXPECT_EQ(KT_Close(), KT_ERR_PORT);
}

struct ThreadEvents {
  HANDLE started;  // set by the thread once it runs
  HANDLE finish;   // set by the test to end the thread
};

DWORD WINAPI SignalThenWait(LPVOID parameter) {
  const ThreadEvents& events = *static_cast<const ThreadEvents*>(parameter);
  if (SetEvent(events.started) == FALSE) {
    return 1;
  }
  return WaitForSingleObject(events.finish, INFINITE);
}

// Windows announces every thread start to the DLL: the cache is cleared, the
// port stays open; the thread's end changes nothing.
TEST_F(Session, AThreadStartClearsTheCacheAndItsEndDoesNot) {
  const std::vector<unsigned char> data = Groups(2);
  ASSERT_EQ(KT_StoreProg(data.data(), 2, 5, 1, 0, "THREAD"), KT_OK);
  sKT_ProgSlot* list = nullptr;
  ASSERT_EQ(KT_GetProgList(&list), KT_OK);
  ASSERT_EQ(list[0].slot, 5);

  ThreadEvents events{CreateEventA(nullptr, TRUE, FALSE, nullptr),
                      CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  ASSERT_NE(events.started, nullptr);
  ASSERT_NE(events.finish, nullptr);
  const HANDLE thread = CreateThread(nullptr, 0, SignalThenWait, &events, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  // The DLL hears of the thread before the thread's function runs.
  ASSERT_EQ(WaitForSingleObject(events.started, 5000), static_cast<DWORD>(WAIT_OBJECT_0));

  // The records behind the pointer are cleared, and the directory is not
  // valid: a select does not list it again and finds the slot empty.
  EXPECT_EQ(list[0].slot, -1);
  EXPECT_STREQ(list[0].name, "");
  EXPECT_EQ(KT_SelectProg(5), KT_ERR_SLOT_EMPTY);

  // The connection is still open: the next listing goes out and fills the
  // same table again.
  sKT_ProgSlot* again = nullptr;
  ASSERT_EQ(KT_GetProgList(&again), KT_OK);
  EXPECT_EQ(again, list);
  EXPECT_EQ(list[0].slot, 5);
  EXPECT_STREQ(list[0].name, "THREAD");

  // The thread ends: the directory stays valid (the select needs it).
  ASSERT_NE(SetEvent(events.finish), FALSE);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(list[0].slot, 5);
  EXPECT_EQ(KT_SelectProg(5), KT_OK);
  EXPECT_NE(CloseHandle(thread), FALSE);
  EXPECT_NE(CloseHandle(events.started), FALSE);
  EXPECT_NE(CloseHandle(events.finish), FALSE);
}

// --memory 260
using SmallMemory = Session;

TEST_F(SmallMemory, FreeMemoryBoundsUploads) {
  const std::vector<unsigned char> data = Groups(21);
  EXPECT_EQ(KT_StoreProg(data.data(), 21, 1, 1, 0, nullptr), KT_ERR_NO_MEMORY);
  EXPECT_EQ(KT_StoreProg(data.data(), 20, 1, 1, 0, nullptr), KT_OK);
  EXPECT_EQ(KT_GetFreeMemory(), 0);
}

// --noise
using Noise = Session;

TEST_F(Noise, NoiseBeforeReplyLinesIsSkipped) {
  const std::vector<unsigned char> data = Groups(3);
  ASSERT_EQ(KT_StoreProg(data.data(), 3, 2, 4, 7, "NOISY"), KT_OK);
  sKT_state state{};
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  EXPECT_DOUBLE_EQ(state.freqA, 87.5);
  EXPECT_EQ(state.pilot, 1);
  EXPECT_EQ(KT_GetNumberOfProgs(), 1);
}

// --keep-after-delete
using KeepAfterDelete = Session;

TEST_F(KeepAfterDelete, ADeletedSlotStillListedIsReported) {
  const std::vector<unsigned char> data = Groups(2);
  ASSERT_EQ(KT_StoreProg(data.data(), 2, 3, 1, 0, "KEEP"), KT_OK);
  EXPECT_EQ(KT_DeleteProg(3), KT_ERR_SLOT_OCCUPIED);
}

// --store-differs
using StoreDiffers = Session;

TEST_F(StoreDiffers, AnUploadStoredDifferentlyIsReported) {
  const std::vector<unsigned char> data = Groups(2);
  EXPECT_EQ(KT_StoreProg(data.data(), 2, 4, 1, 0, "DIFF"), KT_ERR_SLOT_FAULTY);
}

// --ack-byte 0x13: the XOFF character, which must reach the library as a byte
// (and fail at once) instead of stopping the line.
using WrongAcknowledgement = Connected;

TEST_F(WrongAcknowledgement, IsAFailureAtOnce) {
  const std::vector<unsigned char> data = Groups(2);
  int result = 0;
  EXPECT_LT(MillisecondsOf([&result] { result = KT_SelectProg(0); }), 1500);
  EXPECT_EQ(result, KT_ERR_NO_ANSWER);
  EXPECT_LT(MillisecondsOf([&] { result = KT_StoreProg(data.data(), 2, 6, 1, 0, "NOACK"); }), 1500);
  EXPECT_EQ(result, KT_ERR_NO_ANSWER);
}

// --silent
using Silent = Connected;

TEST_F(Silent, EveryAwaitedByteTimesOutAfterTwoSeconds) {
  int result = 0;
  const long long ms = MillisecondsOf([&result] { result = KT_Reset(); });
  EXPECT_EQ(result, KT_ERR_NO_ANSWER);
  EXPECT_GE(ms, 2000);
  EXPECT_LT(ms, 10000);

  sKT_state state{};
  state.sk = 7;
  EXPECT_EQ(KT_GetState(&state), KT_ERR_NO_ANSWER);
  EXPECT_EQ(state.sk, -1);
  EXPECT_EQ(KT_SetSwitch(KT_PILOT, true), KT_OK);  // no reply expected
}

// --list-cut 0
using CutListing = Connected;

TEST_F(CutListing, AListingWithoutItsEndClearsTheDirectory) {
  EXPECT_EQ(KT_GetNumberOfProgs(), KT_ERR_NO_ANSWER);
  sKT_ProgSlot* list = nullptr;
  EXPECT_EQ(KT_GetProgList(&list), KT_ERR_NO_ANSWER);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(KT_SelectProg(1), KT_ERR_SLOT_EMPTY);
}

// --both-carriers
using BothCarriers = Connected;

TEST_F(BothCarriers, MakeTheWholeStatusUnknown) {
  sKT_state state{};
  EXPECT_EQ(KT_GetState(&state), KT_ERR_NO_ANSWER);
  EXPECT_EQ(state.sk, -1);
  EXPECT_EQ(state.freq, -1);
  EXPECT_EQ(state.freqA, -1.0);
}

// --freq-out-of-range
using FrequenciesOutOfRange = Connected;

TEST_F(FrequenciesOutOfRange, AreReportedUnknown) {
  sKT_state state{};
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  EXPECT_EQ(state.freqA, -1.0);
  EXPECT_EQ(state.freqB, -1.0);
  EXPECT_EQ(state.pilot, 1);
}

// --missing-keywords
using MissingKeywords = Connected;

TEST_F(MissingKeywords, KeepTheirCachedValues) {
  sKT_state state{};
  ASSERT_EQ(KT_GetState(&state), KT_OK);
  EXPECT_EQ(state.bk, -1);  // never reported
  EXPECT_EQ(state.prog, -1);
  EXPECT_EQ(state.freqB, -1.0);
  EXPECT_DOUBLE_EQ(state.freqA, 87.5);
  EXPECT_EQ(state.sk, 0);
}

// --paced: 960 characters per second. The library waits for the line in its
// flushes and writes, so an upload takes about its characters' line time.
using Paced = Session;

TEST_F(Paced, AnUploadTakesTheTimeOfTheLine) {
  const int groups = 80;
  const std::vector<unsigned char> data = Groups(groups);
  // Header "PROG 9 1040 1 0 PACED ", the data in hexadecimal, CR LF.
  const double lineSeconds = (22.0 + 2.0 * 13 * groups + 2.0) / 960.0;
  int result = 0;
  const long long ms =
      MillisecondsOf([&] { result = KT_StoreProg(data.data(), groups, 9, 1, 0, "PACED"); });
  ASSERT_EQ(result, KT_OK);
  // Without waiting in its writes the call would return about a second after
  // its last write, whatever the length.
  EXPECT_GE(static_cast<double>(ms), 700.0 * lineSeconds);
  EXPECT_LT(static_cast<double>(ms), 2000.0 * lineSeconds + 3000.0);
}

}  // namespace
}  // namespace kt_wine
