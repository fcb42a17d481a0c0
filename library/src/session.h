// One session with a generator: the port it talks through, the status cache and the
// slot directory. Each method is one of the library's exported functions with the
// same arguments, results and rules (rds_kt47200m.h); the exported functions are a
// thin layer over one process-wide session (exports.cpp). Tests and fuzzers make
// sessions of their own, over a transport of their own.
#pragma once

#include <string>

#include "link.h"
#include "port.h"
#include "rds_kt47200m.h"
#include "state.h"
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
  ~Session() = default;

  // Connection (connection.cpp). Opens `device` as port `number` (1 to 8; else
  // KT_ERR_ARG and nothing changes): the device string says what it is (a path,
  // tcp://, rfc2217://).
  int Open(int number, const std::string& device);
  // True when port `number` is open and holds its connection: opening it again
  // changes nothing.
  bool HoldsPort(int number) const { return port_.Number() == number && port_.Connected(); }
  int Close();

  // Status, frequencies and switches (status.cpp).
  int Reset();
  int GetState(sKT_state* state);
  int SetState(const sKT_state& state);
  int SetFreq(enmKT_switches which, double mhz);
  int SetSwitch(enmKT_switches which, bool on);

  // The slot directory, selection and deletion (directory.cpp).
  int GetProgList(sKT_ProgSlot** list);
  int GetFreeMemory();
  int GetNumberOfProgs();
  int SelectProg(int slot);
  int DeleteProg(int slot);

  // Upload (upload.cpp).
  int StoreProg(const void* data, int groups, int slot, int times, int next, const char* name);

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
  // Nothing is open afterwards; errno still says why the open failed.
  int FailOpen();

  // KT_ERR_PORT when no port is open; else the directory is listed unless it is valid
  // (directory.cpp), with that listing's result.
  int ListedDirectory();

  TransportOpener opener_;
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
