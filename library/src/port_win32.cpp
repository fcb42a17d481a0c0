// The Windows communications port transport: the only file that knows the
// Win32 communications calls. The port is opened for blocking I/O with the
// line's time-outs: a read of one byte waits at most 10 ms + 2000 ms (less
// when the caller's deadline is nearer), a write until every byte is out.
#include <windows.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "transport.h"

namespace kt {
namespace {

constexpr DWORD kDriverBufferBytes = 1024;

// The link keeps the HANDLE as an integer of the same size.
HANDLE Handle(const TransportLink& link) {
  static_assert(sizeof(HANDLE) == sizeof link.handle);
  HANDLE handle = nullptr;
  std::memcpy(&handle, &link.handle, sizeof handle);
  return handle;
}

// errno for a failed open, from the system's reason.
int OpenErrno(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return EBUSY;  // another program holds the port
    default:
      return EIO;
  }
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

// A read of n bytes waits at most 10 ms per byte plus 2000 ms, with no
// time-out between bytes; writes have no time-out.
bool ApplyTimeouts(HANDLE port) {
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = 0;
  timeouts.ReadTotalTimeoutMultiplier = 10;
  timeouts.ReadTotalTimeoutConstant = 2000;
  timeouts.WriteTotalTimeoutMultiplier = 0;
  timeouts.WriteTotalTimeoutConstant = 0;
  return SetCommTimeouts(port, &timeouts) != FALSE;
}

bool Open(TransportLink& link, const char* device) {
  // Exclusive (no sharing), the device must exist, blocking I/O.
  const HANDLE port = CreateFileA(device, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (port == INVALID_HANDLE_VALUE) {
    errno = OpenErrno(GetLastError());
    return false;
  }
  const bool ok = SetupComm(port, kDriverBufferBytes, kDriverBufferBytes) != FALSE &&
                  ApplyLineSettings(port) && ApplyTimeouts(port);
  if (!ok) {
    // The open failed already; a failing close changes nothing for the caller.
    static_cast<void>(CloseHandle(port));
    errno = EINVAL;  // the device refused the settings: no serial port
    return false;
  }
  link = TransportLink{};
  link.handle = reinterpret_cast<std::intptr_t>(port);
  return true;
}

// The read time-outs in force, kept in the link's first word: the port's own
// (10 ms per byte plus 2000 ms), none at all (a read returns what has arrived),
// or a total of (word - kTotalBase) ms for reads that must end by an earlier
// deadline.
constexpr std::uint32_t kPortTimeouts = 0;
constexpr std::uint32_t kNoWait = 1;
constexpr std::uint32_t kTotalBase = 2;

// Makes a read of one byte end within `left` ms (or at once when none are
// left). Deadlines at least 2000 ms away keep the port's own time-outs, so a
// reply's bytes normally cost no extra call.
bool UseReadTimeouts(TransportLink& link, long long left) {
  std::uint32_t wanted = kPortTimeouts;
  if (left <= 0) {
    wanted = kNoWait;
  } else if (left < 2000) {
    wanted = kTotalBase + static_cast<std::uint32_t>(left);
  }
  if (wanted == link.words[0]) {
    return true;
  }
  if (wanted == kPortTimeouts) {
    if (!ApplyTimeouts(Handle(link))) {
      return false;
    }
  } else {
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = wanted == kNoWait ? MAXDWORD : 0;
    timeouts.ReadTotalTimeoutConstant = wanted == kNoWait ? 0 : wanted - kTotalBase;
    if (SetCommTimeouts(Handle(link), &timeouts) == FALSE) {
      return false;
    }
  }
  link.words[0] = wanted;
  return true;
}

// One byte per read: with a total time-out of 10 ms per requested byte plus
// 2000 ms, a larger request would wait until all of its bytes had arrived.
IoStatus ReadSome(TransportLink& link, char* buffer, std::size_t size, Clock::time_point deadline,
                  std::size_t& received) {
  if (size == 0) {
    return IoStatus::kFailure;
  }
  for (;;) {
    const long long left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (!UseReadTimeouts(link, left)) {
      return IoStatus::kFailure;
    }
    DWORD count = 0;
    if (ReadFile(Handle(link), buffer, 1, &count, nullptr) == FALSE) {
      return IoStatus::kFailure;
    }
    if (count == 1) {
      received = 1;
      return IoStatus::kOk;
    }
    if (left <= 0 || Clock::now() >= deadline) {
      return IoStatus::kTimeout;
    }
  }
}

IoStatus Discard(TransportLink& link) {
  return PurgeComm(Handle(link), PURGE_RXCLEAR) != FALSE ? IoStatus::kOk : IoStatus::kFailure;
}

// Without write time-outs one WriteFile writes everything; the loop only
// guards against a driver that reports less.
IoStatus WriteAll(TransportLink& link, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const std::size_t left = size - done;
    const DWORD chunk = left > MAXDWORD ? MAXDWORD : static_cast<DWORD>(left);
    DWORD written = 0;
    if (WriteFile(Handle(link), data + done, chunk, &written, nullptr) == FALSE || written == 0) {
      return IoStatus::kFailure;
    }
    done += written;
  }
  return IoStatus::kOk;
}

IoStatus Drain(TransportLink& link) {
  return FlushFileBuffers(Handle(link)) != FALSE ? IoStatus::kOk : IoStatus::kFailure;
}

bool Close(TransportLink& link) {
  const HANDLE port = Handle(link);
  link.handle = -1;
  if (port == INVALID_HANDLE_VALUE) {
    return true;
  }
  return CloseHandle(port) != FALSE;
}

}  // namespace

const Transport kWin32Transport{Open, ReadSome, Discard, WriteAll, Drain, Close};

}  // namespace kt
