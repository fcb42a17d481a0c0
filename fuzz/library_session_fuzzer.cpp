// A session of the library over a fake line: the input chooses a sequence of calls and
// is the generator's reply stream. After every call the result, the caller's status record,
// the status cache and the slot directory must still make sense.
//
// Input: mode byte, failing-write byte, call count byte, three bytes per call
// (operation, a, b), then the reply stream.
//   mode bits 0-3: most bytes one read delivers (0 = all there are)
//   mode bit 4:    the line is lost after the last reply byte (else it falls silent)
//   mode bit 5:    opening fails
//   mode bit 6:    closing reports a failure
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

#include "fuzz_check.h"
#include "fuzz_transport.h"
#include "protocol.h"
#include "rds_kt47200m.h"
#include "record_checks.h"
#include "session.h"
#include "state.h"

namespace {

using kt::fuzz::CheckStateRecord;

enum Operation : std::uint8_t {
  kOpen,
  kClose,
  kReset,
  kGetState,
  kSetState,
  kSetFreq,
  kSetSwitch,
  kSelectProg,
  kDeleteProg,
  kGetProgList,
  kGetFreeMemory,
  kGetNumberOfProgs,
  kStoreProg,
  kErrorMsg,
  kOperationCount,
};

// The result codes each call may return, as a set of bits: bit n is code -n.
constexpr unsigned Codes(std::initializer_list<int> codes) {
  unsigned bits = 0;
  for (const int code : codes) {
    bits |= 1U << static_cast<unsigned>(-code);
  }
  return bits;
}
constexpr std::array<unsigned, kOperationCount> kAllowedCodes = {
    Codes({KT_OK, KT_ERR_ARG, KT_ERR_PORT}),                                  // KT_Open
    Codes({KT_OK, KT_ERR_PORT, KT_ERR_WRITE}),                                // KT_Close
    Codes({KT_OK, KT_ERR_PORT, KT_ERR_WRITE, KT_ERR_NO_ANSWER}),              // KT_Reset
    Codes({KT_OK, KT_ERR_ARG, KT_ERR_PORT, KT_ERR_WRITE, KT_ERR_NO_ANSWER}),  // KT_GetState
    Codes({KT_OK, KT_ERR_ARG, KT_ERR_PORT, KT_ERR_WRITE, KT_ERR_NO_ANSWER,    // KT_SetState
           KT_ERR_SLOT_EMPTY}),
    Codes({KT_OK, KT_ERR_ARG, KT_ERR_PORT, KT_ERR_WRITE}),                  // KT_SetFreq
    Codes({KT_OK, KT_ERR_ARG, KT_ERR_PORT, KT_ERR_WRITE}),                  // KT_SetSwitch
    Codes({KT_OK, KT_ERR_ARG, KT_ERR_PORT, KT_ERR_WRITE, KT_ERR_NO_ANSWER,  // KT_SelectProg
           KT_ERR_SLOT_EMPTY}),
    Codes({KT_OK, KT_ERR_ARG, KT_ERR_PORT, KT_ERR_WRITE, KT_ERR_NO_ANSWER,  // KT_DeleteProg
           KT_ERR_SLOT_OCCUPIED, KT_ERR_SLOT_EMPTY}),
    Codes({KT_OK, KT_ERR_ARG, KT_ERR_PORT, KT_ERR_WRITE, KT_ERR_NO_ANSWER}),  // KT_GetProgList
    Codes({KT_OK, KT_ERR_PORT, KT_ERR_WRITE, KT_ERR_NO_ANSWER}),  // KT_GetFreeMemory (0: amount)
    Codes({KT_OK, KT_ERR_PORT, KT_ERR_WRITE, KT_ERR_NO_ANSWER}),  // KT_GetNumberOfProgs (0: count)
    Codes({KT_OK, KT_ERR_ARG, KT_ERR_PORT, KT_ERR_WRITE, KT_ERR_NO_ANSWER,  // KT_StoreProg
           KT_ERR_NO_MEMORY, KT_ERR_SLOT_FAULTY}),
    0,  // KT_ErrorMsg returns text
};

bool IsCode(int result, unsigned allowed) {
  return result <= 0 && result >= -31 && (allowed & (1U << static_cast<unsigned>(-result))) != 0;
}

bool NameTerminated(const sKT_ProgSlot& record) {
  return ::strnlen(record.name, sizeof record.name) <= kt::protocol::kMaxNameLength;
}

bool Cleared(const sKT_ProgSlot& record) {
  return record.name[0] == '\0' && record.slot == -1 && record.bytes == -1 && record.groups == -1 &&
         record.times == -1 && record.next == -1;
}

// A caller walks the table to the record whose slot is 0; it must find it inside the
// table after a listing, and never meet it in a cleared table.
void CheckDirectory(const kt::Directory& d) {
  FUZZ_CHECK(d.entryCount >= -1 && d.entryCount <= kt::kMaxEntries);
  FUZZ_CHECK(d.freeMemory >= -1);
  if (d.entryCount == -1) {
    FUZZ_CHECK(!d.valid);
    for (const sKT_ProgSlot& record : d.records) {
      FUZZ_CHECK(Cleared(record));
    }
    return;
  }
  for (int i = 0; i < d.entryCount; ++i) {
    FUZZ_CHECK(d.records[i].slot > 0);
    FUZZ_CHECK(NameTerminated(d.records[i]));
    FUZZ_CHECK(d.records[i].groups == d.records[i].bytes / kt::protocol::kGroupBytes);
  }
  FUZZ_CHECK(d.records[d.entryCount].slot == 0);
}

int FindEntry(const kt::Directory& d, int slot) {
  for (int i = 0; i < d.entryCount; ++i) {
    if (d.records[i].slot == slot) {
      return i;
    }
  }
  return -1;
}

// An entry that shows an upload of `groups` into `slot`, sent `times` times.
bool HasUpload(const kt::Directory& d, int slot, int groups, int times) {
  for (int i = 0; i < d.entryCount; ++i) {
    const sKT_ProgSlot& r = d.records[i];
    if (r.slot == slot && r.groups == groups && r.times == times) {
      return true;
    }
  }
  return false;
}

constexpr std::array<const char*, 8> kNames = {
    nullptr, "", "Demo 1", "A_B", "MY PROG ", "123456789", "tab\tx", "________",
};

// Data for up to three groups.
constexpr std::array<std::uint8_t, 3 * kt::protocol::kGroupBytes> kGroups = {
    0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x00, 0xFF, 0x11, 0x0D, 0x0A,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x41, 0x42, 0x43,
    0x20, 0x5F, 0x23, 0x7F, 0x80, 0x81, 0xFE, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
};

int Call(kt::Session& session, std::uint8_t operation, std::uint8_t a, std::uint8_t b) {
  const kt::Directory& directory = session.ProgList();
  switch (operation) {
    case kOpen: {
      // Every port is the fake line. Opening fails only when the fake line is told to
      // fail the open, or to fail releasing the connection that another port holds.
      const int port = a % 10;
      const bool connected = session.Connected();
      const bool same = session.HoldsPort(port);
      // b's low bit traces the connection (to /dev/null). On the fake line every reply has
      // arrived already, so a traced session's look at the input before each command takes
      // all of it, as a real line's discard would.
      const int result = session.Open(port, "fake", (b & 1U) != 0 ? "/dev/null" : "");
      if (port >= 1 && port <= 8) {
        const kt::fuzz::FakeLine& line = kt::fuzz::Line();
        const bool fails = !same && ((connected && line.failClose) || line.failOpen);
        FUZZ_CHECK((result == KT_ERR_PORT) == fails);
        FUZZ_CHECK(session.IsOpen() == line.open);
      }
      return result;
    }
    case kClose:
      return session.Close();
    case kReset:
      return session.Reset();
    case kGetState: {
      sKT_state state{};
      kt::SetUnknown(state);
      const int result = session.GetState((b & 1U) != 0 ? nullptr : &state);
      CheckStateRecord(state);
      if (result == KT_OK) {
        FUZZ_CHECK(std::memcmp(&state, &session.Cache(), sizeof state) == 0);
      }
      return result;
    }
    case kSetState: {
      sKT_state state{};
      state.prog = a % 66 - 1;
      state.freqA = (b & 0x80U) != 0 ? -1.0 : 87.0 + a * 0.1;
      state.freqB = (b & 0x40U) != 0 ? 0.0 : 108.1 - b * 0.1;
      state.freq = b % 3 - 1;
      for (unsigned i = 0; i < 9; ++i) {
        state.*(kt::protocol::kSignalSwitches[i].field) = static_cast<int>((a + b * i) % 3) - 1;
      }
      return session.SetState(state);
    }
    case kSetFreq: {
      const double mhz =
          (a & 0x80U) != 0 ? std::numeric_limits<double>::quiet_NaN() : 87.0 + b * 0.1;
      return session.SetFreq(static_cast<enmKT_switches>(a % 3), mhz);
    }
    case kSetSwitch:
      return session.SetSwitch(static_cast<enmKT_switches>(a % 12), (b & 1U) != 0);
    case kSelectProg:
      return session.SelectProg(a % 66 - 1);
    case kDeleteProg: {
      const int slot = a % 66 - 1;
      const int result = session.DeleteProg(slot);
      if (result == KT_OK) {
        FUZZ_CHECK(directory.valid && FindEntry(directory, slot) < 0);
      }
      return result;
    }
    case kGetProgList: {
      sKT_ProgSlot* list = nullptr;
      const int result = session.GetProgList((b & 1U) != 0 ? nullptr : &list);
      if (result == KT_OK) {
        FUZZ_CHECK(list == directory.records && directory.valid);
      } else {
        FUZZ_CHECK(list == nullptr);
      }
      return result;
    }
    case kGetFreeMemory: {
      const int result = session.GetFreeMemory();
      if (result >= -1) {
        FUZZ_CHECK(directory.valid && result == directory.freeMemory);
        return KT_OK;
      }
      return result;
    }
    case kGetNumberOfProgs: {
      const int result = session.GetNumberOfProgs();
      if (result >= 0) {
        FUZZ_CHECK(directory.valid && result == directory.entryCount);
        return KT_OK;
      }
      return result;
    }
    case kStoreProg: {
      const int groups = b % 4;
      const int slot = a % 66 - 1;
      const int times = (a * 7) % 102 - 1;
      const int next = (b * 5) % 66 - 1;
      const int result =
          session.StoreProg(kGroups.data(), groups, slot, times, next, kNames[b >> 5U]);
      if (result == KT_OK) {
        FUZZ_CHECK(directory.valid && HasUpload(directory, slot, groups, times));
      }
      return result;
    }
    default: {
      const char* text = KT_ErrorMsg(static_cast<std::int8_t>(a), b % 4 - 1);
      FUZZ_CHECK(text != nullptr && ::strnlen(text, 200) < 200);
      return KT_OK;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 3;
  constexpr std::size_t kCallBytes = 3;
  if (size < kHeader) {
    return 0;
  }
  // Every input starts from the state the library has after loading, on a line of its own.
  kt::fuzz::FakeLine& line = kt::fuzz::Line();
  line = kt::fuzz::FakeLine{};
  KT_ErrorMsg(KT_OK, KT_LANG_ENGLISH);
  kt::Session session(kt::fuzz::OpenFakeLine);
  const std::size_t calls = std::min<std::size_t>(data[2] % 17, (size - kHeader) / kCallBytes);
  const std::span<const std::uint8_t> script(data + kHeader, calls * kCallBytes);
  line.chunk = data[0] & 0x0FU;
  line.lostAtEnd = (data[0] & 0x10U) != 0;
  line.failOpen = (data[0] & 0x20U) != 0;
  line.failClose = (data[0] & 0x40U) != 0;
  line.failingWrite = data[1];
  line.replies = std::span<const std::uint8_t>(data, size).subspan(kHeader + script.size());

  for (std::size_t i = 0; i < script.size(); i += kCallBytes) {
    const std::uint8_t operation = script[i] % kOperationCount;
    const int result = Call(session, operation, script[i + 1], script[i + 2]);
    if (operation != kErrorMsg) {
      FUZZ_CHECK(IsCode(result, kAllowedCodes[operation]));
    }
    CheckStateRecord(session.Cache());
    CheckDirectory(session.ProgList());
  }
  return 0;
}
