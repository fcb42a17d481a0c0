// A new pseudo-terminal pair. The master side is for the line server; the slave side is
// the device that a client opens. The slave stays open here for the pair's whole life
// and is in raw mode from the start, so a client's opens and closes never hang up the
// master and nothing is echoed.
#ifndef KT47200M_SIM_PTY_H
#define KT47200M_SIM_PTY_H

#include <cstddef>
#include <string>

namespace ktsim {

class Pty {
 public:
  // Throws std::system_error when the pair cannot be created or set up.
  Pty();
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
  Pty(Pty&&) = delete;
  Pty& operator=(Pty&&) = delete;

  // Non-blocking, close-on-exec.
  int masterFd() const { return master_; }
  // The slave device path, e.g. /dev/pts/7.
  const std::string& slavePath() const { return slavePath_; }

  // Bytes written to the slave and not yet read from the master. May wait briefly for
  // the kernel to hand over bytes that are on their way.
  std::size_t pendingFromSlave() const;
  // Bytes already readable from the master; never waits, but misses bytes on their way.
  std::size_t readableFromSlave() const;

  // Holds back (or lets go) whatever a client writes to the slave: while held, its
  // writes block, as they do when a serial line's transmitter is busy. False when the
  // terminal refused.
  bool holdSlaveOutput(bool hold) const;

  // True when a client has the slave open (not the open file held here, nor its copies in
  // forked children), as far as the system shows it (see device_holders.h).
  bool slaveOpenElsewhere() const;

  // Drops what was written to the master and not read from the slave (the replies a client
  // that went left unread). False when the terminal refused.
  bool discardUnreadBySlave() const;

  // Ends the exclusive use (TIOCEXCL) that a client set on the slave and can no longer end
  // itself (it was killed): the slave stays open here, so the flag would lock out every
  // later client but root. True when the flag was set and is cleared now.
  bool releaseExclusiveUse() const;

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_PTY_H
