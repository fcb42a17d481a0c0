// Load, thread start and unload of the DLL: the loader's notifications to DllMain.
#include <windows.h>

#include "lifetime.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  static_cast<void>(instance);
  static_cast<void>(reserved);
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      kt::OnLoad();
      break;
    case DLL_THREAD_ATTACH:
      kt::OnThreadStart();
      break;
    case DLL_PROCESS_DETACH:
      // Also at process end (reserved not null): the port handle is ours to
      // close, and closing a handle is safe under the loader lock.
      kt::OnUnload();
      break;
    default:  // DLL_THREAD_DETACH: the end of a thread changes nothing
      break;
  }
  return TRUE;
}
