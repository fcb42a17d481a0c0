#include "lifetime.h"

#include "state.h"

namespace kt {

void OnLoad() {
  LibraryState& s = State();
  s.openPort = -1;
  s.language = KT_LANG_ENGLISH;
  ResetCache();
}

void OnThreadStart() {
  ResetCache();
}

void OnUnload() {
  if (PortIsOpen()) {
    const int result = KT_Close();
    static_cast<void>(result);
  }
}

}  // namespace kt
