// The ports that the Windows test programs use. The test harness links the
// Wine prefix's COM ports: the port in KT_TEST_PORT leads to the simulated
// generator of this run, COM7 to a regular file and COM8 to nothing.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>

#include "rds_kt47200m.h"

namespace kt_wine {

constexpr int kNotASerialPort = 7;
constexpr int kMissingPort = 8;

// The port of the simulated generator, or 0 when the harness set none.
inline int TestPort() {
  const char* value = std::getenv("KT_TEST_PORT");
  if (value == nullptr) {
    return 0;
  }
  const int port = std::atoi(value);
  return port >= 1 && port < kNotASerialPort ? port : 0;
}

// A test on the simulated generator's port, which starts and ends with no port open
// (whatever an earlier test left open is closed).
class OnTestPort : public ::testing::Test {
 protected:
  void SetUp() override {
    port_ = TestPort();
    ASSERT_NE(port_, 0) << "KT_TEST_PORT names no port from 1 to 6";
    const int closed = KT_Close();
    ASSERT_TRUE(closed == KT_OK || closed == KT_ERR_PORT);
  }
  void TearDown() override {
    const int closed = KT_Close();
    EXPECT_TRUE(closed == KT_OK || closed == KT_ERR_PORT);
  }
  int port() const { return port_; }

 private:
  int port_ = 0;
};

// Handles the process holds, as far as they can be seen from inside: an open
// port is one of them. On Windows the system's count. Wine's
// GetProcessHandleCount reports 0; there the process's open Unix file
// descriptors are counted instead (Wine keeps one for every open file or
// device handle). 0 when neither can be counted.
inline DWORD HandleCount() {
  DWORD count = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &count) != FALSE && count != 0) {
    return count;
  }
  WIN32_FIND_DATAA entry{};
  const HANDLE find = FindFirstFileA("Z:\\proc\\self\\fd\\*", &entry);
  if (find == INVALID_HANDLE_VALUE) {
    return 0;
  }
  do {
    if (entry.cFileName[0] != '.') {
      ++count;
    }
  } while (FindNextFileA(find, &entry) != FALSE);
  return FindClose(find) != FALSE ? count : 0;
}

// Milliseconds that `action` took.
template <typename Action>
long long MillisecondsOf(Action&& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

}  // namespace kt_wine
