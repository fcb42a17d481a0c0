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
    clients_.handleEvents();
  }
}

void PtyLineEnd::read(std::size_t maxBytes, std::string& line) {
  std::array<char, kChunkBytes> buffer{};
  const ssize_t got = ::read(pty_.masterFd(), buffer.data(), std::min(maxBytes, buffer.size()));
  if (got > 0) {
    line.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

std::size_t PtyLineEnd::write(std::string_view line) {
  const ssize_t put = ::write(pty_.masterFd(), line.data(), line.size());
  // Nothing taken: the client's side is full; poll says when there is room.
  return put > 0 ? static_cast<std::size_t>(put) : 0;
}

}  // namespace ktsim
