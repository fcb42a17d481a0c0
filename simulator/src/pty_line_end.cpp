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
  if (!hungUp_) {
    static_cast<void>(readMaster(maxBytes, line));
  }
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
  // the device already; then it may be the next one's and stays.
  noticeClients();
  while (!clients_.anyoneOpen() && pty_.pendingFromSlave() > 0 && readMaster(kChunkBytes, line)) {
    noticeClients();
  }
  // Best effort: a reader that opens the device later may skip what it finds first.
  static_cast<void>(pty_.discardUnreadBySlave());
}

std::size_t PtyLineEnd::write(std::string_view line) {
  const ssize_t put = ::write(pty_.masterFd(), line.data(), line.size());
  // Nothing taken: the client's side is full; poll says when there is room.
  return put > 0 ? static_cast<std::size_t>(put) : 0;
}

}  // namespace ktsim
