// The Windows communications port transport: the only file that knows the
// Win32 communications calls. The port is opened for blocking I/O with the
// line's time-outs: a read of one byte waits at most 10 ms + 2000 ms (less
// when the caller's deadline is nearer), a write until every byte is out.
#include <windows.h>

#include <cerrno>
#include <chrono>

#include "transport.h"

namespace kt {
namespace {

constexpr DWORD kDriverBufferBytes = 1024;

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

// The read time-outs in force: the port's own (10 ms per byte plus 2000 ms), none at
// all (a read returns what has arrived), or a total of `totalMs` for reads that must
// end by an earlier deadline.
struct ReadTimeouts {
  enum class Kind { kPort, kNoWait, kTotal };
  Kind kind = Kind::kPort;
  DWORD totalMs = 0;

  bool operator==(const ReadTimeouts&) const = default;
};

class Win32Transport final : public Transport {
 public:
  explicit Win32Transport(HANDLE port) : port_(port) {}
  ~Win32Transport() override { static_cast<void>(Win32Transport::Close()); }
  Win32Transport(const Win32Transport&) = delete;
  Win32Transport& operator=(const Win32Transport&) = delete;

  // One byte per read: with a total time-out of 10 ms per requested byte plus
  // 2000 ms, a larger request would wait until all of its bytes had arrived.
  IoStatus ReadSome(char* buffer, std::size_t size, Clock::time_point deadline,
                    std::size_t& received) override {
    if (size == 0) {
      return IoStatus::kFailure;
    }
    for (;;) {
      const long long left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (!UseReadTimeouts(left)) {
        return IoStatus::kFailure;
      }
      DWORD count = 0;
      if (ReadFile(port_, buffer, 1, &count, nullptr) == FALSE) {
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

  IoStatus Discard() override {
    return PurgeComm(port_, PURGE_RXCLEAR) != FALSE ? IoStatus::kOk : IoStatus::kFailure;
  }

  // Without write time-outs one WriteFile writes everything; the loop only
  // guards against a driver that reports less.
  IoStatus WriteAll(const char* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const std::size_t left = size - done;
      const DWORD chunk = left > MAXDWORD ? MAXDWORD : static_cast<DWORD>(left);
      DWORD written = 0;
      if (WriteFile(port_, data + done, chunk, &written, nullptr) == FALSE || written == 0) {
        return IoStatus::kFailure;
      }
      done += written;
    }
    return IoStatus::kOk;
  }

  IoStatus Drain() override {
    return FlushFileBuffers(port_) != FALSE ? IoStatus::kOk : IoStatus::kFailure;
  }

  bool Close() override {
    const HANDLE port = port_;
    port_ = INVALID_HANDLE_VALUE;
    if (port == INVALID_HANDLE_VALUE) {
      return true;
    }
    return CloseHandle(port) != FALSE;
  }

 private:
  // Makes a read of one byte end within `left` ms (or at once when none are
  // left). Deadlines at least 2000 ms away keep the port's own time-outs, so a
  // reply's bytes normally cost no extra call.
  bool UseReadTimeouts(long long left) {
    ReadTimeouts wanted;
    if (left <= 0) {
      wanted.kind = ReadTimeouts::Kind::kNoWait;
    } else if (left < 2000) {
      wanted = {ReadTimeouts::Kind::kTotal, static_cast<DWORD>(left)};
    }
    if (wanted == timeouts_) {
      return true;
    }
    if (wanted.kind == ReadTimeouts::Kind::kPort) {
      if (!ApplyTimeouts(port_)) {
        return false;
      }
    } else {
      COMMTIMEOUTS timeouts{};
      const bool noWait = wanted.kind == ReadTimeouts::Kind::kNoWait;
      timeouts.ReadIntervalTimeout = noWait ? MAXDWORD : 0;
      timeouts.ReadTotalTimeoutConstant = noWait ? 0 : wanted.totalMs;
      if (SetCommTimeouts(port_, &timeouts) == FALSE) {
        return false;
      }
    }
    timeouts_ = wanted;
    return true;
  }

  HANDLE port_;
  ReadTimeouts timeouts_;  // as the port was opened
};

}  // namespace

TransportPtr OpenWin32(const std::string& device) {
  // Exclusive (no sharing), the device must exist, blocking I/O.
  const HANDLE port = CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (port == INVALID_HANDLE_VALUE) {
    errno = OpenErrno(GetLastError());
    return nullptr;
  }
  const bool ok = SetupComm(port, kDriverBufferBytes, kDriverBufferBytes) != FALSE &&
                  ApplyLineSettings(port) && ApplyTimeouts(port);
  if (!ok) {
    // The open failed already; a failing close changes nothing for the caller.
    static_cast<void>(CloseHandle(port));
    errno = EINVAL;  // the device refused the settings: no serial port
    return nullptr;
  }
  TransportPtr transport = MakeTransport<Win32Transport>(port);
  if (!transport) {
    static_cast<void>(CloseHandle(port));  // errno says ENOMEM
  }
  return transport;
}

}  // namespace kt
