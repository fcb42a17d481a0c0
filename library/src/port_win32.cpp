// The serial port on Windows: a communications port through the Win32 calls.
#include <windows.h>

#include <cstdio>
#include <string>

#include "serial_port.h"

namespace kt {
namespace {

constexpr DWORD kDriverBufferBytes = 1024;

HANDLE AsHandle(void* handle) {
  return static_cast<HANDLE>(handle);
}

// 9600 baud, 8N1, no handshake, DTR and RTS held off. Everything else (binary
// mode, DSR sensitivity, XOFF behaviour, error and NUL handling, XON/XOFF
// characters and limits) stays as the port had it, so the port's settings
// must be readable first.
bool ApplyLineSettings(HANDLE port) {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (GetCommState(port, &dcb) == FALSE) {
    return false;
  }
  dcb.BaudRate = CBR_9600;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.fParity = FALSE;
  dcb.StopBits = ONESTOPBIT;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_DISABLE;
  dcb.fRtsControl = RTS_CONTROL_DISABLE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  return SetCommState(port, &dcb) != FALSE;
}

// A read of n bytes waits at most 10 ms per byte plus 2000 ms; no interval
// time-out; writes wait until every byte is out.
bool ApplyTimeouts(HANDLE port) {
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = 0;
  timeouts.ReadTotalTimeoutMultiplier = 10;
  timeouts.ReadTotalTimeoutConstant = 2000;
  timeouts.WriteTotalTimeoutMultiplier = 0;
  timeouts.WriteTotalTimeoutConstant = 0;
  return SetCommTimeouts(port, &timeouts) != FALSE;
}

}  // namespace

bool SerialPort::Open(const char* path) {
  // Exclusive (no sharing), the device must exist, blocking I/O.
  const HANDLE port = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (port == INVALID_HANDLE_VALUE) {
    return false;
  }
  const bool ok = SetupComm(port, kDriverBufferBytes, kDriverBufferBytes) != FALSE &&
                  ApplyLineSettings(port) && ApplyTimeouts(port);
  if (!ok) {
    // The open failed already; a failing close changes nothing for the caller.
    static_cast<void>(CloseHandle(port));
    return false;
  }
  handle_ = port;
  return true;
}

bool SerialPort::Close() {
  const HANDLE port = AsHandle(handle_);
  handle_ = nullptr;
  return CloseHandle(port) != FALSE;
}

bool SerialPort::Drain() {
  return FlushFileBuffers(AsHandle(handle_)) != FALSE;
}

std::size_t SerialPort::Write(const char* data, std::size_t size) {
  // Without write time-outs one WriteFile writes everything; the loop only
  // guards against a driver that reports less.
  std::size_t done = 0;
  while (done < size) {
    const std::size_t left = size - done;
    const DWORD chunk = left > MAXDWORD ? MAXDWORD : static_cast<DWORD>(left);
    DWORD written = 0;
    if (WriteFile(AsHandle(handle_), data + done, chunk, &written, nullptr) == FALSE ||
        written == 0) {
      break;
    }
    done += written;
  }
  return done;
}

// One byte per read: with the total time-out of 10 ms per requested byte plus
// 2000 ms, a larger request would wait until all of its bytes had arrived.
SerialPort::ReadResult SerialPort::ReadByte(unsigned char& byte) {
  DWORD received = 0;
  if (ReadFile(AsHandle(handle_), &byte, 1, &received, nullptr) == FALSE) {
    return ReadResult::kFailure;
  }
  return received == 1 ? ReadResult::kByte : ReadResult::kTimeout;
}

std::string DefaultDevicePath(int port) {
  char name[32];
  std::snprintf(name, sizeof name, "\\\\.\\COM%d", port);
  return name;
}

}  // namespace kt
