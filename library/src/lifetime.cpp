#include "lifetime.h"

#include "state.h"

namespace kt {

void OnLoad() {
  LibraryState& s = State();
  s.language = KT_LANG_ENGLISH;
  ResetCache(s);
}

void OnThreadStart() {
  ResetCache(State());
}

void OnUnload() {
  // Nobody is left to tell about a failed release at process end.
  if (State().port.IsOpen()) {
    const int result = KT_Close();
    static_cast<void>(result);
  }
}

}  // namespace kt
