// One session with a generator: the port it talks through, the status cache and the
// slot directory. Each method is one of the library's exported functions with the
// same arguments, results and rules (rds_kt47200m.h); the exported functions are a
// thin layer over one process-wide session (exports.cpp). Tests and fuzzers make
// sessions of their own, over a transport of their own.
#pragma once

#include <memory>
#include <string>

#include "link.h"
#include "port.h"
#include "rds_kt47200m.h"
#include "state.h"
#include "trace.h"
#include "transport.h"

namespace kt {

// What opens the transport for a device string: null with errno set when it cannot.
using TransportOpener = TransportPtr (*)(const std::string& device);

class Session {
 public:
  // Closed, the status cache unknown and the directory cleared; ports are opened
  // through `opener`, and replies are waited for as long as `times` say.
  constexpr explicit Session(TransportOpener opener = OpenTransport,
                             ReplyTimes times = kGeneratorReplyTimes)
      : opener_(opener), port_(times) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  // Closes the port; a traced connection notes its close.
  ~Session();

  // Connection (connection.cpp). Opens `device` as port `number` (1 to 8; else
  // KT_ERR_ARG and nothing changes): the device string says what it is (a path,
  // tcp://, rfc2217://). A new connection is traced to `tracePath` (trace.h; "-" is
  // standard error, empty is no trace) until it is closed.
  int Open(int number, const std::string& device, const std::string& tracePath = {});
  // True when port `number` is open and holds its connection: opening it again
  // changes nothing.
  bool HoldsPort(int number) const { return port_.Number() == number && port_.Connected(); }
  int Close();

  // Status, frequencies and switches (status.cpp).
  int Reset() {
    return Traced("KT_Reset", [this] { return DoReset(); });
  }
  int GetState(sKT_state* state) {
    return Traced("KT_GetState", [this, state] { return DoGetState(state); });
  }
  int SetState(const sKT_state& state) {
    return Traced("KT_SetState", [this, &state] { return DoSetState(state); });
  }
  int SetFreq(enmKT_switches which, double mhz) {
    return Traced("KT_SetFreq", [this, which, mhz] { return DoSetFreq(which, mhz); });
  }
  int SetSwitch(enmKT_switches which, bool on) {
    return Traced("KT_SetSwitch", [this, which, on] { return DoSetSwitch(which, on); });
  }

  // The slot directory, selection and deletion (directory.cpp).
  int GetProgList(sKT_ProgSlot** list) {
    return Traced("KT_GetProgList", [this, list] { return DoGetProgList(list); });
  }
  int GetFreeMemory() {
    return Traced("KT_GetFreeMemory", [this] { return DoGetFreeMemory(); });
  }
  int GetNumberOfProgs() {
    return Traced("KT_GetNumberOfProgs", [this] { return DoGetNumberOfProgs(); });
  }
  int SelectProg(int slot) {
    return Traced("KT_SelectProg", [this, slot] { return DoSelectProg(slot); });
  }
  int DeleteProg(int slot) {
    return Traced("KT_DeleteProg", [this, slot] { return DoDeleteProg(slot); });
  }

  // Upload (upload.cpp).
  int StoreProg(const void* data, int groups, int slot, int times, int next, const char* name) {
    return Traced("KT_StoreProg",
                  [=, this] { return DoStoreProg(data, groups, slot, times, next, name); });
  }

  // Sets the status cache to unknown and clears the slot directory; an open port
  // stays open.
  void ClearCache();

  // What the session knows, for checks.
  const sKT_state& Cache() const { return cache_; }
  const Directory& ProgList() const { return directory_; }
  bool IsOpen() const { return port_.IsOpen(); }
  bool Connected() const { return port_.Connected(); }
  const ReplyTimes& Times() const { return port_.Times(); }

 private:
  // `run` as the call `name`: its begin and end go to the trace, when there is one.
  template <class Run>
  int Traced(const char* name, Run run) {
    if (!trace_) {
      return run();
    }
    trace_->CallBegins(name);
    const int result = run();
    trace_->CallEnds(name, result);
    return result;
  }

  // The calls themselves; KT_SetState makes the others as parts of itself.
  int DoClose();
  int DoReset();
  int DoGetState(sKT_state* state);
  int DoSetState(const sKT_state& state);
  int DoSetFreq(enmKT_switches which, double mhz);
  int DoSetSwitch(enmKT_switches which, bool on);
  int DoGetProgList(sKT_ProgSlot** list);
  int DoGetFreeMemory();
  int DoGetNumberOfProgs();
  int DoSelectProg(int slot);
  int DoDeleteProg(int slot);
  int DoStoreProg(const void* data, int groups, int slot, int times, int next, const char* name);

  // Opens the transport of `device`, traced when there is a trace.
  TransportPtr OpenTraced(int number, const std::string& device);
  // Nothing is open afterwards; errno still says why the open failed.
  int FailOpen();

  // KT_ERR_PORT when no port is open; else the directory is listed unless it is valid
  // (directory.cpp), with that listing's result.
  int ListedDirectory();

  TransportOpener opener_;
  std::unique_ptr<Trace> trace_;  // of the connection; outlives the port's transport
  Port port_;
  sKT_state cache_ = UnknownState();  // last reported status
  Directory directory_ = ClearedDirectory();
};

// The process-wide session behind the exported functions. It is never destroyed:
// the unload hook closes its port at process end, when the order in which static
// objects are destroyed is no longer ours to choose.
Session& ProcessSession();

// The language of KT_ErrorMsg: KT_LANG_ENGLISH, anything else German.
int& MessageLanguage();

}  // namespace kt
