// Watches who has a pseudo-terminal's slave device open, through inotify's open and close
// events on the device, tells when the last client has closed it, and ends a client's
// exclusive use of it once no client has it open any more. A client that is killed cannot
// end its exclusive use itself, and since the line server keeps the slave open, the flag
// would otherwise stay and lock every later client out (all but root).
//
// Failed opens (a second client refused for the exclusive use) give no events. Where
// inotify is not available the watch does nothing.
//
// inotify merges an event with the one before it when that one is identical and not read
// yet, so two clients opening one after the other may count as one. So when the count
// says the last client has gone, the processes' open descriptors are looked at too.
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
  // Reads the events that are there; never waits. True when the last client closed the
  // device among them (another one may have opened it since).
  bool handleEvents();
  // True while events wait to be read.
  bool eventsWaiting() const;
  // Whether a client has the device open, as far as the events read tell.
  bool anyoneOpen() const { return opens_ > 0; }

 private:
  const Pty& pty_;
  int inotify_ = -1;
  std::size_t opens_ = 0;  // the clients' opens not yet closed
};

}  // namespace ktsim

#endif  // KT47200M_SIM_CLIENT_WATCH_H
