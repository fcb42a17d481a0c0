// Slot directory: listing, access, selection and deletion.
#include "directory.h"

#include "link.h"
#include "protocol.h"
#include "rds_kt47200m.h"
#include "state.h"

namespace kt {

int RefreshProgList() {
  LibraryState& s = State();
  if (!PortIsOpen()) {
    return KT_ERR_PORT;
  }
  if (!SendLine(protocol::kList)) {
    ClearProgList();
    return KT_ERR_WRITE;
  }
  char line[kLineBufferSize];
  s.entryCount = -1;
  for (;;) {
    if (!ReadLine(line)) {
      ClearProgList();
      return KT_ERR_NO_ANSWER;
    }
    ++s.entryCount;
    sKT_ProgSlot& record = s.directory[s.entryCount];
    if (!protocol::ParseEntryLine(line, record)) {
      ClearProgList();  // neither an entry nor the terminating line
      return KT_ERR_NO_ANSWER;
    }
    if (record.slot <= 0 || s.entryCount >= kMaxEntries) {
      record.slot = 0;  // the terminating record, whatever its line held
      break;
    }
  }
  if (!ReadLine(line)) {
    ClearProgList();
    return KT_ERR_NO_ANSWER;
  }
  int freeBytes = 0;
  if (protocol::ParseFreeLine(line, freeBytes)) {
    s.freeMemory = freeBytes;
  }
  s.directoryValid = true;
  return KT_OK;
}

int EnsureProgList() {
  return State().directoryValid ? KT_OK : RefreshProgList();
}

bool HasEntry(int slot) {
  const LibraryState& s = State();
  for (int i = 0; i < s.entryCount; ++i) {
    if (s.directory[i].slot == slot) {
      return true;
    }
  }
  return false;
}

}  // namespace kt

namespace {

// Sends a command that the generator acknowledges.
int SendAcknowledged(const std::string& command) {
  if (!kt::SendLine(command.c_str())) {
    return KT_ERR_WRITE;
  }
  return kt::ReadAck(kt::kAck) ? KT_OK : KT_ERR_NO_ANSWER;
}

}  // namespace

extern "C" KT_API int KT_GetProgList(sKT_ProgSlot** list) {
  if (list == nullptr) {
    return KT_ERR_ARG;
  }
  const int result = kt::EnsureProgList();
  if (result != KT_OK) {
    return result;
  }
  *list = kt::State().directory;
  return KT_OK;
}

extern "C" KT_API int KT_GetFreeMemory() {
  const int result = kt::EnsureProgList();
  return result != KT_OK ? result : kt::State().freeMemory;
}

extern "C" KT_API int KT_GetNumberOfProgs() {
  const int result = kt::EnsureProgList();
  return result != KT_OK ? result : kt::State().entryCount;
}

extern "C" KT_API int KT_SelectProg(int slot) {
  if (slot < 0 || slot > kt::protocol::kLastSlot) {
    return KT_ERR_ARG;
  }
  if (!kt::PortIsOpen()) {
    return KT_ERR_PORT;
  }
  // The cached directory decides, even when it is not valid.
  if (slot != 0 && !kt::HasEntry(slot)) {
    return KT_ERR_SLOT_EMPTY;
  }
  return SendAcknowledged(kt::protocol::SelectCommand(slot));
}

extern "C" KT_API int KT_DeleteProg(int slot) {
  if (slot < 1 || slot > kt::protocol::kLastSlot) {
    return KT_ERR_ARG;
  }
  if (!kt::PortIsOpen()) {
    return KT_ERR_PORT;
  }
  int result = kt::EnsureProgList();
  if (result != KT_OK) {
    return result;
  }
  if (!kt::HasEntry(slot)) {
    return KT_ERR_SLOT_EMPTY;
  }
  result = SendAcknowledged(kt::protocol::DeleteCommand(slot));
  if (result != KT_OK) {
    return result;
  }
  result = kt::RefreshProgList();
  if (result != KT_OK) {
    return result;
  }
  return kt::HasEntry(slot) ? KT_ERR_SLOT_OCCUPIED : KT_OK;
}
