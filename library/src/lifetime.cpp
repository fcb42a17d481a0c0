// Load and unload of the shared object.
//
// Linux announces no thread starts to a loaded library, so nothing resets the
// cache when the host starts another thread.
#include "state.h"

namespace {

__attribute__((constructor)) void OnLoad() {
  kt::LibraryState& s = kt::State();
  s.language = KT_LANG_ENGLISH;
  kt::ResetCache(s);
}

__attribute__((destructor)) void OnUnload() {
  // Nobody is left to tell about a failed release at process end.
  if (kt::State().port.IsOpen()) {
    const int result = KT_Close();
    static_cast<void>(result);
  }
}

}  // namespace
