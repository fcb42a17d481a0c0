// Slot directory: listing, access, selection and deletion.
#include "directory.h"

#include <array>
#include <string>

#include "link.h"
#include "protocol.h"
#include "rds_kt47200m.h"
#include "session.h"

namespace kt {

// Reads entry lines up to a terminating one, then one more line with the free memory. A failed
// write, a missing line or an unusable entry line clears the directory, so no half-read listing
// stays behind.
int RefreshProgList(Port& port, Directory& directory) {
  if (!SendCommand(port, protocol::kList)) {
    ClearProgList(directory);
    return KT_ERR_WRITE;
  }
  std::array<char, kLineBufferSize> line;
  // Starting at -1 lets the count double as the index of the record being filled. With two entries
  // the terminating line lands in records[2] and entryCount ends as 2, which leaves the terminator
  // out of the count.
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
    // At kMaxEntries the loop stops even if the line was not a terminating one, which bounds the
    // writes into records.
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

// Searches just the first entryCount records, so the terminator and leftovers of a longer earlier
// listing behind it cannot match.
bool HasEntry(const Directory& directory, int slot) {
  for (int i = 0; i < directory.entryCount; ++i) {
    if (directory.records[i].slot == slot) {
      return true;
    }
  }
  return false;
}

namespace {

// Sends a command that the generator acknowledges.
int SendAcknowledged(Port& port, const std::string& command) {
  if (!SendCommand(port, command.c_str())) {
    return KT_ERR_WRITE;
  }
  return ReadAck(port, kAck) ? KT_OK : KT_ERR_NO_ANSWER;
}

}  // namespace

int Session::ListedDirectory() {
  if (!port_.IsOpen()) {
    return KT_ERR_PORT;
  }
  return directory_.valid ? KT_OK : RefreshProgList(port_, directory_);
}

int Session::DoGetProgList(sKT_ProgSlot** list) {
  if (list == nullptr) {
    return KT_ERR_ARG;
  }
  const int result = ListedDirectory();
  if (result != KT_OK) {
    return result;
  }
  *list = directory_.records;
  return KT_OK;
}

int Session::DoGetFreeMemory() {
  const int result = ListedDirectory();
  return result != KT_OK ? result : directory_.freeMemory;
}

int Session::DoGetNumberOfProgs() {
  const int result = ListedDirectory();
  return result != KT_OK ? result : directory_.entryCount;
}

int Session::DoSelectProg(int slot) {
  if (slot < 0 || slot > protocol::kLastSlot) {
    return KT_ERR_ARG;
  }
  if (!port_.IsOpen()) {
    return KT_ERR_PORT;
  }
  // The cached directory decides, even when it is not valid.
  if (slot != 0 && !HasEntry(directory_, slot)) {
    return KT_ERR_SLOT_EMPTY;
  }
  return SendAcknowledged(port_, protocol::SelectCommand(slot));
}

int Session::DoDeleteProg(int slot) {
  if (slot < 1 || slot > protocol::kLastSlot) {
    return KT_ERR_ARG;
  }
  int result = ListedDirectory();
  if (result != KT_OK) {
    return result;
  }
  if (!HasEntry(directory_, slot)) {
    return KT_ERR_SLOT_EMPTY;
  }
  result = SendAcknowledged(port_, protocol::DeleteCommand(slot));
  if (result != KT_OK) {
    return result;
  }
  result = RefreshProgList(port_, directory_);
  if (result != KT_OK) {
    return result;
  }
  return HasEntry(directory_, slot) ? KT_ERR_SLOT_OCCUPIED : KT_OK;
}

}  // namespace kt
