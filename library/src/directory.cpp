// Slot directory: listing, access, selection and deletion.
#include "directory.h"

#include <array>
#include <string>

#include "link.h"
#include "protocol.h"
#include "rds_kt47200m.h"

namespace kt {

int RefreshProgList(Port& port, Directory& directory) {
  if (!SendCommand(port, protocol::kList)) {
    ClearProgList(directory);
    return KT_ERR_WRITE;
  }
  std::array<char, kLineBufferSize> line;
  directory.entryCount = -1;
  for (;;) {
    if (!ReadLine(port, line)) {
      ClearProgList(directory);
      return KT_ERR_NO_ANSWER;
    }
    ++directory.entryCount;
    sKT_ProgSlot& record = directory.records[directory.entryCount];
    if (!protocol::ParseEntryLine(line.data(), record)) {
      ClearProgList(directory);  // neither an entry nor the terminating line
      return KT_ERR_NO_ANSWER;
    }
    if (record.slot <= 0 || directory.entryCount >= kMaxEntries) {
      record.slot = 0;  // the terminating record, whatever its line held
      break;
    }
  }
  if (!ReadLine(port, line)) {
    ClearProgList(directory);
    return KT_ERR_NO_ANSWER;
  }
  int freeBytes = 0;
  if (protocol::ParseFreeLine(line.data(), freeBytes)) {
    directory.freeMemory = freeBytes;
  }
  directory.valid = true;
  return KT_OK;
}

int EnsureProgList(Port& port, Directory& directory) {
  return directory.valid ? KT_OK : RefreshProgList(port, directory);
}

bool HasEntry(const Directory& directory, int slot) {
  for (int i = 0; i < directory.entryCount; ++i) {
    if (directory.records[i].slot == slot) {
      return true;
    }
  }
  return false;
}

}  // namespace kt

namespace {

// Sends a command that the generator acknowledges.
int SendAcknowledged(kt::Port& port, const std::string& command) {
  if (!kt::SendCommand(port, command.c_str())) {
    return KT_ERR_WRITE;
  }
  return kt::ReadAck(port, kt::kAck) ? KT_OK : KT_ERR_NO_ANSWER;
}

}  // namespace

extern "C" KT_API int KT_GetProgList(sKT_ProgSlot** list) noexcept {
  if (list == nullptr) {
    return KT_ERR_ARG;
  }
  kt::LibraryState& s = kt::State();
  if (!s.port.IsOpen()) {
    return KT_ERR_PORT;
  }
  const int result = kt::EnsureProgList(s.port, s.directory);
  if (result != KT_OK) {
    return result;
  }
  *list = s.directory.records;
  return KT_OK;
}

extern "C" KT_API int KT_GetFreeMemory() noexcept {
  kt::LibraryState& s = kt::State();
  if (!s.port.IsOpen()) {
    return KT_ERR_PORT;
  }
  const int result = kt::EnsureProgList(s.port, s.directory);
  return result != KT_OK ? result : s.directory.freeMemory;
}

extern "C" KT_API int KT_GetNumberOfProgs() noexcept {
  kt::LibraryState& s = kt::State();
  if (!s.port.IsOpen()) {
    return KT_ERR_PORT;
  }
  const int result = kt::EnsureProgList(s.port, s.directory);
  return result != KT_OK ? result : s.directory.entryCount;
}

extern "C" KT_API int KT_SelectProg(int slot) noexcept {
  if (slot < 0 || slot > kt::protocol::kLastSlot) {
    return KT_ERR_ARG;
  }
  kt::LibraryState& s = kt::State();
  if (!s.port.IsOpen()) {
    return KT_ERR_PORT;
  }
  // The cached directory decides, even when it is not valid.
  if (slot != 0 && !kt::HasEntry(s.directory, slot)) {
    return KT_ERR_SLOT_EMPTY;
  }
  return SendAcknowledged(s.port, kt::protocol::SelectCommand(slot));
}

extern "C" KT_API int KT_DeleteProg(int slot) noexcept {
  if (slot < 1 || slot > kt::protocol::kLastSlot) {
    return KT_ERR_ARG;
  }
  kt::LibraryState& s = kt::State();
  if (!s.port.IsOpen()) {
    return KT_ERR_PORT;
  }
  int result = kt::EnsureProgList(s.port, s.directory);
  if (result != KT_OK) {
    return result;
  }
  if (!kt::HasEntry(s.directory, slot)) {
    return KT_ERR_SLOT_EMPTY;
  }
  result = SendAcknowledged(s.port, kt::protocol::DeleteCommand(slot));
  if (result != KT_OK) {
    return result;
  }
  result = kt::RefreshProgList(s.port, s.directory);
  if (result != KT_OK) {
    return result;
  }
  return kt::HasEntry(s.directory, slot) ? KT_ERR_SLOT_OCCUPIED : KT_OK;
}
