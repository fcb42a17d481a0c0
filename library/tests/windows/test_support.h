// The ports that the Windows test programs use. The test harness links the
// Wine prefix's COM ports: the port in KT_TEST_PORT leads to the simulated
// generator of this run, COM7 to a regular file and COM8 to nothing.
#pragma once

#include <windows.h>
#include <winternl.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// Handles the process holds (an open port is one of them), or 0 when they
// cannot be counted. Wine's GetProcessHandleCount reports 0; there the
// system's handle table is counted for this process.
inline DWORD HandleCount() {
  DWORD count = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &count) != FALSE && count != 0) {
    return count;
  }
  struct Entry {  // one row of the system's handle table, as Wine fills it
    ULONG process;
    UCHAR type;
    UCHAR flags;
    USHORT handle;
    PVOID object;
    ACCESS_MASK access;
  };
  constexpr auto kSystemHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(16);
  constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);
  std::vector<unsigned char> buffer(1 << 16);
  for (;;) {
    ULONG needed = 0;
    const NTSTATUS status = NtQuerySystemInformation(kSystemHandleInformation, buffer.data(),
                                                     static_cast<ULONG>(buffer.size()), &needed);
    if (status == kInfoLengthMismatch && buffer.size() < (1U << 26)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (status != 0) {
      return 0;
    }
    break;
  }
  // A count, then the rows from the first pointer-aligned offset.
  ULONG rowCount = 0;
  std::memcpy(&rowCount, buffer.data(), sizeof rowCount);
  const std::size_t first = alignof(Entry) > sizeof(ULONG) ? alignof(Entry) : sizeof(ULONG);
  const unsigned char* rows = buffer.data() + first;
  const std::size_t fits = (buffer.size() - first) / sizeof(Entry);
  const DWORD self = GetCurrentProcessId();
  for (ULONG i = 0; i < rowCount && i < fits; ++i) {
    Entry entry{};
    std::memcpy(&entry, rows + i * sizeof(Entry), sizeof entry);
    if (entry.process == self) {
      ++count;
    }
  }
  return count;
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
