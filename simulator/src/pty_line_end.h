// The line on a pseudo-terminal: the server works on the master side, a client opens the
// slave device. While paced, a sender gate holds the client's writes back as a busy
// transmitter would. A client watch ends the exclusive use of a client that went without
// ending it, and tells when the last client has closed the device.
#ifndef KT47200M_SIM_PTY_LINE_END_H
#define KT47200M_SIM_PTY_LINE_END_H

#include <string>
#include <utility>

#include "client_watch.h"
#include "kt47200m_sim/pty.h"
#include "line_end.h"
#include "sender_gate.h"

namespace ktsim {

class PtyLineEnd final : public LineEnd {
 public:
  // Throws std::system_error when the pseudo-terminal cannot be set up.
  PtyLineEnd() = default;

  std::string address() const override { return pty_.slavePath(); }
  int dataFd() const override { return pty_.masterFd(); }
  void addWatches(std::vector<pollfd>& fds) const override;
  void handleWatches(std::span<const pollfd> fds) override;
  void read(std::size_t maxBytes, std::string& line) override;
  std::size_t write(std::string_view line) override;
  bool hasOwnOutput() const override { return false; }
  std::size_t ownOutputBytes() const override { return 0; }
  void flushOwnOutput() override {}
  // The last client closed the device: a client that is killed leaves no other trace.
  bool takeHangup() override { return std::exchange(hungUp_, false); }
  // The device keeps both directions' bytes after a client has closed it.
  void endSession(std::string& line) override;
  bool watchesPending() const override { return clients_.eventsWaiting(); }
  std::size_t waitingFromClient() const override {
    return unclaimed_.size() + pty_.pendingFromSlave();
  }
  void paceClient(bool paced, std::size_t waiting, Clock::time_point now) override {
    gate_.update(paced, waiting, now);
  }
  Clock::duration untilClientTurn(Clock::time_point now) const override {
    return gate_.untilNextChange(now);
  }

 private:
  void noticeClients();
  // Reads from the master side; false when nothing was there.
  bool readMaster(std::size_t maxBytes, std::string& line);

  Pty pty_;
  SenderGate gate_{pty_};
  ClientWatch clients_{pty_};
  bool hungUp_ = false;
  // Bytes read from the line as a client went, before it was known whether they were its
  // last ones or the next client's first ones; the next client's are handed on after the
  // session's end.
  std::string unclaimed_;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_PTY_LINE_END_H
