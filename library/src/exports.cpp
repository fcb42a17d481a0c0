// The exported functions: each one a call of the process-wide session.
#include "kt_common/port_device.h"
#include "kt_common/trace_record.h"
#include "rds_kt47200m.h"
#include "session.h"

extern "C" KT_API int KT_Open(int port) noexcept {
  // The trace is switched on (or off) by the environment at every open.
  return kt::ProcessSession().Open(port, kt::common::PortDevice(port),
                                   kt::common::TracePathFromEnvironment());
}

extern "C" KT_API int KT_Close() noexcept {
  return kt::ProcessSession().Close();
}

extern "C" KT_API int KT_Reset() noexcept {
  return kt::ProcessSession().Reset();
}

extern "C" KT_API int KT_GetState(sKT_state* state) noexcept {
  return kt::ProcessSession().GetState(state);
}

// The structure arrives by value: its layout is part of the binary interface, and changes made to
// it here would not reach the host's own.
extern "C" KT_API int KT_SetState(sKT_state state) noexcept {
  return kt::ProcessSession().SetState(state);
}

extern "C" KT_API int KT_SetFreq(enmKT_switches which, double mhz) noexcept {
  return kt::ProcessSession().SetFreq(which, mhz);
}

extern "C" KT_API int KT_SetSwitch(enmKT_switches which, bool on) noexcept {
  return kt::ProcessSession().SetSwitch(which, on);
}

extern "C" KT_API int KT_GetProgList(sKT_ProgSlot** list) noexcept {
  return kt::ProcessSession().GetProgList(list);
}

extern "C" KT_API int KT_GetFreeMemory() noexcept {
  return kt::ProcessSession().GetFreeMemory();
}

extern "C" KT_API int KT_GetNumberOfProgs() noexcept {
  return kt::ProcessSession().GetNumberOfProgs();
}

extern "C" KT_API int KT_SelectProg(int slot) noexcept {
  return kt::ProcessSession().SelectProg(slot);
}

extern "C" KT_API int KT_DeleteProg(int slot) noexcept {
  return kt::ProcessSession().DeleteProg(slot);
}

// groups, slot, times and next are all int, so exchanging two of them still compiles; keep their
// order matched with Session::StoreProg.
extern "C" KT_API int KT_StoreProg(const void* data, int groups, int slot, int times, int next,
                                   const char* name) noexcept {
  return kt::ProcessSession().StoreProg(data, groups, slot, times, next, name);
}
