#include "kt47200m_sim/server.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "fd_flags.h"
#include "line_pacer.h"
#include "sender_gate.h"
#include "thread_priority.h"

namespace ktsim {

namespace {

constexpr std::size_t kChunkBytes = 4096;

// With pacing on, a client can still get ahead of the line when the scheduler lets it run
// while the sender gate is open. The line then catches up on whatever lies beyond this
// many characters (one second), so that replies never come later than a client that
// waits a few seconds for them expects.
constexpr std::size_t kMaxBacklog = 960;

// Shortens a poll time-out to `ms` (-1 means wait without limit).
void limitTimeout(int& timeout, int ms) {
  timeout = timeout < 0 ? ms : std::min(timeout, ms);
}

}  // namespace

Server::Server(Faults faults, int memoryBytes) : generator_(memoryBytes), faults_(faults) {
  std::array<int, 2> pipeFds{};
  if (::pipe(pipeFds.data()) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe");
  }
  wakeRead_ = pipeFds[0];
  wakeWrite_ = pipeFds[1];
  try {
    for (const int fd : pipeFds) {
      setNonBlocking(fd);
      setCloseOnExec(fd);
    }
    thread_ = std::thread([this] { run(); });
  } catch (...) {
    closeFd(wakeRead_);
    closeFd(wakeWrite_);
    throw;
  }
}

Server::~Server() {
  stop_ = true;
  wake();
  thread_.join();
  closeFd(wakeRead_);
  closeFd(wakeWrite_);
}

void Server::setFaults(const Faults& faults) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    faults_ = faults;
  }
  wake();  // pacing may have changed
}

Faults Server::faults() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return faults_;
}

std::string Server::received() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

void Server::clearReceived() {
  const std::lock_guard<std::mutex> lock(mutex_);
  received_.clear();
}

void Server::sendRaw(const std::string& bytes) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    pending_ += bytes;
  }
  wake();
}

bool Server::settle(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    // The server thread marks itself busy under the lock before it reads, so while the
    // lock is held here, bytes are either still in the line or fully processed.
    if (!busy_ && pending_.empty() && pty_.pendingFromSlave() == 0) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    progress_.wait_for(lock, std::chrono::milliseconds(1));
  }
}

void Server::wake() const {
  const char byte = 0;
  // A full pipe already holds a wake-up, so a failed write loses nothing.
  static_cast<void>(::write(wakeWrite_, &byte, 1));
}

void Server::drainWakeups() const {
  std::array<char, 64> sink{};
  while (::read(wakeRead_, sink.data(), sink.size()) > 0) {
  }
}

void Server::run() {
  LinePacer inbound;
  LinePacer outbound;
  SenderGate gate(pty_);
  bool realtime = false;
  while (!stop_) {
    bool paced = false;
    bool haveOutput = false;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      paced = faults_.paced;
      haveOutput = !pending_.empty();
    }
    if (paced != realtime && setRealtimePriority(paced)) {
      // Best effort: without permission the gate works less tightly.
      realtime = paced;
    }
    const auto now = LinePacer::Clock::now();
    const std::size_t waiting = gate.update(paced, now);
    const std::size_t excess = waiting > kMaxBacklog ? waiting - kMaxBacklog : 0;
    short events = 0;
    int timeout = -1;
    if (!paced || excess > 0 || inbound.ready(now)) {
      events |= POLLIN;
    } else {
      limitTimeout(timeout, inbound.millisecondsUntilReady(now));
    }
    if (haveOutput) {
      if (!paced || outbound.ready(now)) {
        events |= POLLOUT;
      } else {
        limitTimeout(timeout, outbound.millisecondsUntilReady(now));
      }
    }
    if ((events & POLLOUT) == 0 && gate.windowDue(now)) {
      gate.openWindow(now);
      continue;
    }
    if (const int untilWindow = gate.millisecondsUntilWindow(now); untilWindow >= 0) {
      limitTimeout(timeout, untilWindow);
    }
    std::array<pollfd, 2> fds{{{wakeRead_, POLLIN, 0}, {pty_.masterFd(), events, 0}}};
    if (::poll(fds.data(), fds.size(), timeout) < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;  // cannot wait for the line any more
    }
    if ((fds[0].revents & POLLIN) != 0) {
      drainWakeups();
    }
    const short ready = fds[1].revents;
    if ((ready & POLLIN) != 0) {
      if (!paced) {
        receive(kChunkBytes);
      } else if (excess > 0) {
        receive(std::min(excess, kChunkBytes));
      } else if (receive(1) > 0) {
        inbound.passed(LinePacer::Clock::now());
      }
    }
    if ((ready & POLLOUT) != 0 && transmit(paced ? 1 : kChunkBytes) > 0 && paced) {
      outbound.passed(LinePacer::Clock::now());
    }
    if ((ready & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (ready & POLLIN) == 0) {
      // The slave end is held open, so this should not happen; do not spin if it does.
      pollfd wakeFd{wakeRead_, POLLIN, 0};
      static_cast<void>(::poll(&wakeFd, 1, 10));
    }
  }
}

std::size_t Server::receive(std::size_t maxBytes) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    busy_ = true;
  }
  std::array<char, kChunkBytes> buffer{};
  const ssize_t got = ::read(pty_.masterFd(), buffer.data(), std::min(maxBytes, buffer.size()));
  const std::lock_guard<std::mutex> lock(mutex_);
  if (got > 0) {
    const std::string_view bytes(buffer.data(), static_cast<std::size_t>(got));
    received_ += bytes;
    pending_ += engine_.feed(bytes, faults_);
  }
  busy_ = false;
  progress_.notify_all();
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::size_t Server::transmit(std::size_t maxBytes) {
  std::string chunk;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    chunk = pending_.substr(0, maxBytes);
  }
  const ssize_t put = ::write(pty_.masterFd(), chunk.data(), chunk.size());
  if (put <= 0) {
    return 0;  // the client's side is full; poll says when there is room
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  pending_.erase(0, static_cast<std::size_t>(put));
  progress_.notify_all();
  return static_cast<std::size_t>(put);
}

}  // namespace ktsim
