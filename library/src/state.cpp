#include "state.h"

namespace kt {

void SetUnknown(sKT_state& state) {
  state = UnknownState();
}

void ClearProgList(Directory& directory) {
  for (sKT_ProgSlot& record : directory.records) {
    record.name[0] = '\0';
    record.slot = -1;
    record.bytes = -1;
    record.groups = -1;
    record.times = -1;
    record.next = -1;
  }
  directory.valid = false;
  directory.entryCount = -1;
  directory.freeMemory = -1;
}

}  // namespace kt
