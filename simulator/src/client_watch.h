// Watches who has a pseudo-terminal's slave device open, through inotify's open and close
// events on the device, and ends a client's exclusive use of it once no client has it
// open any more. A client that is killed cannot end its exclusive use itself, and since
// the line server keeps the slave open, the flag would otherwise stay and lock every later
// client out (all but root).
//
// Failed opens (a second client refused for the exclusive use) give no events. Where
// inotify is not available the watch does nothing.
#ifndef KT47200M_SIM_CLIENT_WATCH_H
#define KT47200M_SIM_CLIENT_WATCH_H

#include <cstddef>

#include "kt47200m_sim/pty.h"

namespace ktsim {

class ClientWatch {
 public:
  // Starts watching the pty's slave device; opens made before this are not counted.
  explicit ClientWatch(const Pty& pty);
  ~ClientWatch();
  ClientWatch(const ClientWatch&) = delete;
  ClientWatch& operator=(const ClientWatch&) = delete;
  ClientWatch(ClientWatch&&) = delete;
  ClientWatch& operator=(ClientWatch&&) = delete;

  // The descriptor to poll for input, or -1 when nothing is watched.
  int fd() const { return inotify_; }
  // Reads the events that are there; never waits.
  void handleEvents();

 private:
  const Pty& pty_;
  int inotify_ = -1;
  std::size_t opens_ = 0;  // the clients' opens not yet closed
};

}  // namespace ktsim

#endif  // KT47200M_SIM_CLIENT_WATCH_H
