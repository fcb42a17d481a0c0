// The DLL loaded and unloaded at run time with LoadLibrary, as host programs
// that bind late do. This program does not link the import library.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "rds_kt47200m.h"
#include "test_support.h"

namespace kt_wine {
namespace {

constexpr const char* kDll = "rds_kt47200m.dll";

// The exported function `name` as a pointer of type F; null when missing.
template <typename F>
F Function(HMODULE dll, const char* name) {
  const FARPROC address = GetProcAddress(dll, name);
  F function = nullptr;
  static_assert(sizeof function == sizeof address);
  std::memcpy(&function, &address, sizeof function);
  return function;
}

using OpenFn = int (*)(int);
using VoidFn = int (*)();
using ErrorMsgFn = char* (*)(int, int);

TEST(LateBinding, FindsTheFourteenFunctionsByName) {
  const HMODULE dll = LoadLibraryA(kDll);
  ASSERT_NE(dll, nullptr) << GetLastError();
  for (const char* name :
       {"KT_Open", "KT_Close", "KT_Reset", "KT_GetState", "KT_SetState", "KT_SetFreq",
        "KT_SetSwitch", "KT_SelectProg", "KT_DeleteProg", "KT_GetProgList", "KT_GetFreeMemory",
        "KT_GetNumberOfProgs", "KT_StoreProg", "KT_ErrorMsg"}) {
    EXPECT_NE(GetProcAddress(dll, name), nullptr) << name;
  }
  EXPECT_EQ(GetProcAddress(dll, "ResetCache"), nullptr);
  EXPECT_NE(FreeLibrary(dll), FALSE);
}

// Load: nothing open, English texts. Unload: the open port is closed. The
// next load starts afresh.
TEST(LateBinding, LoadStartsAfreshAndUnloadClosesThePort) {
  const int port = TestPort();
  ASSERT_NE(port, 0) << "KT_TEST_PORT names no port from 1 to 6";
  const DWORD handlesBefore = HandleCount();
  ASSERT_NE(handlesBefore, 0U);

  for (int round = 1; round <= 2; ++round) {
    const HMODULE dll = LoadLibraryA(kDll);
    ASSERT_NE(dll, nullptr) << GetLastError();
    const auto open = Function<OpenFn>(dll, "KT_Open");
    const auto close = Function<VoidFn>(dll, "KT_Close");
    const auto freeMemory = Function<VoidFn>(dll, "KT_GetFreeMemory");
    const auto errorMsg = Function<ErrorMsgFn>(dll, "KT_ErrorMsg");
    ASSERT_TRUE(open != nullptr && close != nullptr && freeMemory != nullptr &&
                errorMsg != nullptr);

    EXPECT_STREQ(errorMsg(-3, 0), "Command could not be written to the RDS-coder.") << round;
    EXPECT_EQ(close(), KT_ERR_PORT) << round;
    EXPECT_EQ(freeMemory(), KT_ERR_PORT) << round;
    EXPECT_STREQ(errorMsg(0, KT_LANG_GERMAN), "kein Fehler") << round;

    const DWORD handlesLoaded = HandleCount();
    ASSERT_EQ(open(port), KT_OK) << round;
    EXPECT_EQ(HandleCount(), handlesLoaded + 1) << round;
    EXPECT_GT(freeMemory(), 0) << round;

    // Unloaded with the port open.
    ASSERT_NE(FreeLibrary(dll), FALSE) << round;
    EXPECT_EQ(HandleCount(), handlesBefore) << round;
  }
}

}  // namespace
}  // namespace kt_wine
