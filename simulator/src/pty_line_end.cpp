#include "pty_line_end.h"

#include <unistd.h>

#include <algorithm>
#include <array>

namespace ktsim {

void PtyLineEnd::addWatches(std::vector<pollfd>& fds) const {
  fds.push_back(pollfd{clients_.fd(), POLLIN, 0});  // a negative descriptor is skipped
}

void PtyLineEnd::handleWatches(std::span<const pollfd> fds) {
  if (!fds.empty() && (fds.front().revents & POLLIN) != 0) {
    noticeClients();
  }
}

void PtyLineEnd::noticeClients() {
  if (clients_.handleEvents()) {
    hungUp_ = true;
  }
}

void PtyLineEnd::read(std::size_t maxBytes, std::string& line) {
  // A client opens the device after the one before it closed it, and writes after that:
  // the news of a client that went is taken before any bytes of the next one.
  noticeClients();
  if (hungUp_) {
    return;
  }
  if (!unclaimed_.empty()) {
    // The next client's first bytes, read while the one before it went.
    const std::size_t count = std::min(maxBytes, unclaimed_.size());
    line.append(unclaimed_, 0, count);
    unclaimed_.erase(0, count);
    return;
  }
  std::string chunk;
  if (!readMaster(maxBytes, chunk)) {
    return;
  }
  // A client can go, and the next one open the device and write, between the look at the
  // events above and the read: then these bytes may be the next one's. A close is told
  // before the close returns, an open before the open returns, so the departure is seen
  // now if it came before any of them, and endSession() decides whose they are.
  noticeClients();
  (hungUp_ ? unclaimed_ : line) += chunk;
}

bool PtyLineEnd::readMaster(std::size_t maxBytes, std::string& line) {
  std::array<char, kChunkBytes> buffer{};
  const ssize_t got = ::read(pty_.masterFd(), buffer.data(), std::min(maxBytes, buffer.size()));
  if (got <= 0) {
    return false;
  }
  line.append(buffer.data(), static_cast<std::size_t>(got));
  return true;
}

void PtyLineEnd::endSession(std::string& line) {
  // What waits is the last bytes of the client that went, unless the next one has opened
  // the device already; then it may be the next one's and stays. Bytes read before the
  // next one's open is seen are the one's that went: the next one writes only after its
  // open, and the open is told before the open returns.
  noticeClients();
  if (!clients_.anyoneOpen()) {
    line += unclaimed_;
    unclaimed_.clear();
  }
  while (unclaimed_.empty() && !clients_.anyoneOpen() && pty_.pendingFromSlave() > 0) {
    std::string chunk;
    if (!readMaster(kChunkBytes, chunk)) {
      break;
    }
    noticeClients();
    (clients_.anyoneOpen() ? unclaimed_ : line) += chunk;
  }
  // Only what was sent to the client that went waits there: replies for the next one are
  // made once its bytes are read, after this. Best effort: a reader that opens the device
  // later may skip what it finds first.
  static_cast<void>(pty_.discardUnreadBySlave());
}

std::size_t PtyLineEnd::write(std::string_view line) {
  // Replies for a client that has gone are not handed to the next one.
  noticeClients();
  if (hungUp_) {
    return 0;
  }
  const ssize_t put = ::write(pty_.masterFd(), line.data(), line.size());
  // Nothing taken: the client's side is full; poll says when there is room.
  return put > 0 ? static_cast<std::size_t>(put) : 0;
}

}  // namespace ktsim
