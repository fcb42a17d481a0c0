// Load and unload of the shared object on Linux: a constructor/destructor pair.
//
// Linux announces no thread starts to a loaded library, so nothing resets the
// cache when the host starts another thread.
#include "lifetime.h"

namespace {

__attribute__((constructor)) void Loaded() {
  kt::OnLoad();
}

__attribute__((destructor)) void Unloading() {
  kt::OnUnload();
}

}  // namespace
