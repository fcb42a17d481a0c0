// Upload of an RDS group sequence into a program slot, and its check.
#include <climits>
#include <cstring>

#include "directory.h"
#include "link.h"
#include "protocol.h"
#include "rds_kt47200m.h"
#include "session.h"

namespace {

using kt::protocol::kGroupBytes;
using kt::protocol::kLastSlot;
using kt::protocol::kMaxNameLength;
constexpr int kMaxTimes = 99;
constexpr char kDefaultName[] = "########";

void Replace(char* text, const char* from, char to) {
  for (; *text != '\0'; ++text) {
    if (std::strchr(from, *text) != nullptr) {
      *text = to;
    }
  }
}

bool SendData(kt::Port& port, const unsigned char* data, int length) {
  for (int i = 0; i < length; ++i) {
    if (!kt::SendLine(port, kt::protocol::HexByte(data[i]).c_str())) {
      return false;
    }
  }
  return kt::SendLine(port, kt::protocol::kLineEnd);
}

bool IsListed(const kt::Directory& directory, int slot, int groups, int times, int next,
              const char* name) {
  for (int i = 0; i < directory.entryCount; ++i) {
    const sKT_ProgSlot& r = directory.records[i];
    if (r.slot == slot && r.groups == groups && r.times == times && r.next == next &&
        std::strcmp(r.name, name) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

namespace kt {

int Session::DoStoreProg(const void* data, int groups, int slot, int times, int next,
                         const char* name) {
  char wireName[kMaxNameLength + 1];
  std::memcpy(wireName, kDefaultName, sizeof kDefaultName);

  if (slot < 1 || slot > kLastSlot) {
    return KT_ERR_ARG;
  }
  if (times < 0 || times > kMaxTimes) {
    return KT_ERR_ARG;
  }
  if (times == 0) {
    next = 0;
  }
  if (next < 0 || next > kLastSlot) {
    return KT_ERR_ARG;
  }
  if (name != nullptr) {
    const std::size_t length = strnlen(name, kMaxNameLength + 1);
    if (length > kMaxNameLength) {
      return KT_ERR_ARG;
    }
    std::memcpy(wireName, name, length);
    wireName[length] = '\0';
  }
  // A blank would end the name field on the wire.
  Replace(wireName, " \t\n\r", '_');
  // The length must fit the header's int as well.
  if (data == nullptr || groups < 1 || groups > INT_MAX / kGroupBytes) {
    return KT_ERR_ARG;
  }
  int result = ListedDirectory();
  if (result != KT_OK) {
    return result;
  }
  const int length = groups * kGroupBytes;
  if (length > directory_.freeMemory) {
    return KT_ERR_NO_MEMORY;
  }

  const std::string header = protocol::UploadHeader(slot, length, times, next, wireName);
  if (!SendCommand(port_, header.c_str())) {
    return KT_ERR_WRITE;
  }
  if (!ReadAck(port_, kAck)) {
    directory_.valid = false;
    return KT_ERR_NO_ANSWER;
  }
  if (!SendData(port_, static_cast<const unsigned char*>(data), length)) {
    directory_.valid = false;
    return KT_ERR_WRITE;
  }

  result = RefreshProgList(port_, directory_);
  if (result != KT_OK) {
    return result;
  }
  // Compare with what the listing makes of the name sent: trailing "_" dropped,
  // the others blanks. A name sent with a trailing blank is then found as listed
  // instead of being reported as programmed faulty.
  protocol::DecodeListedName(wireName);
  return IsListed(directory_, slot, groups, times, next, wireName) ? KT_OK : KT_ERR_SLOT_FAULTY;
}

}  // namespace kt
