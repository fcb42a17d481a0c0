/*
 * Each reset assigns a whole fresh record, so no old field survives.
 */
#include "state.h"

namespace kt {

void SetUnknown(sKT_state& state) {
  state = UnknownState();
}

void ClearProgList(Directory& directory) {
  directory = ClearedDirectory();
}

}  // namespace kt
