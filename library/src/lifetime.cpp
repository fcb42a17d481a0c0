#include "lifetime.h"

#include "session.h"

namespace kt {

void OnLoad() {
  MessageLanguage() = KT_LANG_ENGLISH;
  ProcessSession().ClearCache();
}

void OnThreadStart() {
  ProcessSession().ClearCache();
}

void OnUnload() {
  // Nobody is left to tell about a failed release at process end.
  Session& session = ProcessSession();
  if (session.IsOpen()) {
    static_cast<void>(session.Close());
  }
}

}  // namespace kt
