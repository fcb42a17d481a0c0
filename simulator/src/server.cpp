#include "kt47200m_sim/server.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "fd_flags.h"
#include "kt_common/trace_record.h"
#include "line_end.h"
#include "paced_queue.h"
#include "pty_line_end.h"
#include "tcp_line_end.h"
#include "thread_priority.h"

namespace ktsim {

namespace {

using Clock = PacedQueue::Clock;

// Paced, the server reads at most this many characters ahead of the line; the rest waits
// in the kernel's buffers.
constexpr std::size_t kInboundLimit = 4096;
// A line end that reports a hang-up without data is looked at again after this long, so
// that the loop does not spin.
constexpr auto kHangupBackoff = std::chrono::milliseconds(10);

// Index of the descriptors in the poll set.
constexpr std::size_t kWakeIndex = 0;
constexpr std::size_t kDataIndex = 1;
constexpr std::size_t kFirstWatchIndex = 2;

timespec toTimespec(Clock::duration wait) {
  wait = std::max(wait, Clock::duration::zero());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(wait - seconds);
  return timespec{static_cast<time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
}

}  // namespace

// What one turn of the loop waits for.
struct Server::Turn {
  std::vector<pollfd> fds;
  std::optional<Clock::time_point> deadline;

  void until(Clock::time_point when) { deadline = deadline ? std::min(*deadline, when) : when; }
};

Server::Server(Faults faults, int memoryBytes) : generator_(memoryBytes), faults_(faults) {
  end_ = std::make_unique<PtyLineEnd>();
  start();
}

Server::Server(const NetworkEndpoint& endpoint, Faults faults, int memoryBytes)
    : generator_(memoryBytes), faults_(faults) {
  end_ = std::make_unique<TcpLineEnd>(endpoint);
  start();
}

void Server::start() {
  inbound_ = std::make_unique<PacedQueue>();
  outbound_ = std::make_unique<PacedQueue>();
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

void Server::traceTo(const std::string& path) {
  trace_.start(path, end_->address());
}

std::string Server::path() const {
  return end_->address();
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
  return received_.size() <= kReceivedLimit ? received_
                                            : received_.substr(received_.size() - kReceivedLimit);
}

void Server::clearReceived() {
  const std::lock_guard<std::mutex> lock(mutex_);
  received_.clear();
  receivedCount_ = 0;
}

std::size_t Server::receivedCount() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return receivedCount_;
}

std::size_t Server::heldForClient() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return outbound_->size() + end_->ownOutputBytes();
}

void Server::keepReceived(bool keep) {
  const std::lock_guard<std::mutex> lock(mutex_);
  keepReceived_ = keep;
  if (!keep) {
    received_.clear();
    received_.shrink_to_fit();
  }
}

void Server::keep(std::string_view bytes) {
  receivedCount_ += bytes.size();
  if (!keepReceived_) {
    return;
  }
  received_ += bytes;
  // Older bytes go once twice the limit is held, so each byte is moved at most once.
  if (received_.size() > 2 * kReceivedLimit) {
    received_.erase(0, received_.size() - kReceivedLimit);
  }
}

void Server::sendRaw(const std::string& bytes) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    queueReplies(bytes, Clock::now());
  }
  wake();
}

bool Server::settle(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    // The server thread marks itself busy under the lock before it reads bytes or news of
    // clients and until it has handled them, so while the lock is held here, they are
    // either still waiting or fully processed.
    if (!busy_ && inbound_->empty() && outbound_->empty() && end_->waitingFromClient() == 0 &&
        !end_->watchesPending()) {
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
  bool wasPaced = false;
  bool realtime = false;
  while (!stop_) {
    bool paced = false;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      paced = faults_.paced;
      if (paced != wasPaced) {
        // Characters waiting from before start on the line as it is now.
        inbound_->reschedule(Clock::now());
        outbound_->reschedule(Clock::now());
        wasPaced = paced;
      }
    }
    if (paced != realtime && setRealtimePriority(paced)) {
      // Best effort: without permission the sender gate works less tightly.
      realtime = paced;
    }
    // Unpaced, what is left from a paced time goes on at once, before anything newer.
    deliverPassed(paced ? Clock::now() : Clock::time_point::max());
    Turn turn = prepareTurn(paced);
    timespec wait{};
    if (turn.deadline) {
      wait = toTimespec(*turn.deadline - Clock::now());
    }
    const int readyCount =
        ::ppoll(turn.fds.data(), turn.fds.size(), turn.deadline ? &wait : nullptr, nullptr);
    if (readyCount < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;  // cannot wait for the line any more
    }
    if (readyCount == 0) {
      continue;  // a deadline: taken at the top of the loop
    }
    setBusy(true);
    if ((turn.fds[kWakeIndex].revents & POLLIN) != 0) {
      drainWakeups();
    }
    // The client's data first: a client that has gone is then dropped before the next
    // one is taken.
    const short ready = turn.fds[kDataIndex].revents;
    if ((ready & (POLLIN | POLLHUP | POLLERR)) != 0) {
      receive(paced);
    }
    end_->handleWatches(std::span<const pollfd>(turn.fds).subspan(kFirstWatchIndex));
    if ((ready & POLLOUT) != 0) {
      end_->flushOwnOutput();
      transmit(paced);
    }
    if (end_->takeHangup() || end_->dataFd() < 0) {
      // Ending one session can bring news of the next client gone too (one that opened,
      // wrote and closed while the one before it was seen off); each is seen off before
      // the line is waited on again, or the one after them waits for its replies in vain.
      do {
        forgetClient();
        // The next client may have written while the one before it went; the end held
        // its bytes back until now.
        if (end_->waitingFromClient() > 0) {
          receive(paced);
        }
      } while (end_->takeHangup());
    } else if ((ready & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (ready & POLLIN) == 0) {
      // A pseudo-terminal's slave stays open here, so this should not happen; do not spin
      // if it does.
      pollfd wakeFd{wakeRead_, POLLIN, 0};
      static_cast<void>(::poll(&wakeFd, 1, kHangupBackoff.count()));
    }
    setBusy(false);
  }
}

void Server::setBusy(bool busy) {
  const std::lock_guard<std::mutex> lock(mutex_);
  busy_ = busy;
  progress_.notify_all();
}

void Server::forgetClient() {
  std::string left;
  end_->endSession(left);
  trace_.record(kt::common::kToGenerator, left);
  trace_.record(kt::common::kNote, "client gone");
  const std::lock_guard<std::mutex> lock(mutex_);
  keep(left);
  // What the client sent still reaches the generator, but nobody is left to read the
  // replies: none of them may reach the next client. Nor may a command line or an upload
  // that it left unfinished take in the next client's first bytes.
  static_cast<void>(engine_.feed(inbound_->front(inbound_->size()), faults_));
  static_cast<void>(engine_.feed(left, faults_));
  engine_.reset();
  inbound_->clear();
  outbound_->clear();
}

Server::Turn Server::prepareTurn(bool paced) {
  const Clock::time_point now = Clock::now();
  Turn turn;
  std::size_t inboundWaiting = 0;
  short events = 0;
  // Answers the end makes itself (Telnet's) are not lost like replies beyond the limit:
  // a serial server that cannot send them stops reading from its client until the client
  // reads, and TCP then holds the client's writes back. So nothing more is read while
  // kUnsentLimit of them wait; one read adds at most a few times its own size.
  const bool answersWait = end_->ownOutputBytes() >= kUnsentLimit;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    inboundWaiting = inbound_->size();
    if (!answersWait && (!paced || inboundWaiting < kInboundLimit)) {
      events |= POLLIN;
    }
    if (paced && !inbound_->empty()) {
      turn.until(inbound_->frontPasses());
    }
    if (!outbound_->empty()) {
      if (!paced || outbound_->passed(now) > 0) {
        events |= POLLOUT;
      } else {
        turn.until(outbound_->frontPasses());
      }
    }
  }
  if (end_->hasOwnOutput()) {
    events |= POLLOUT;
  }
  end_->paceClient(paced, paced ? inboundWaiting + end_->waitingFromClient() : 0, now);
  if (const Clock::duration untilTurn = end_->untilClientTurn(now);
      untilTurn != Clock::duration::max()) {
    turn.until(now + untilTurn);
  }
  const int dataFd = end_->dataFd();
  turn.fds.push_back(pollfd{wakeRead_, POLLIN, 0});
  turn.fds.push_back(pollfd{dataFd, dataFd >= 0 ? events : short{0}, 0});
  end_->addWatches(turn.fds);
  return turn;
}

void Server::receive(bool paced) {
  std::size_t room = kChunkBytes;
  if (paced) {
    const std::lock_guard<std::mutex> lock(mutex_);
    room = kInboundLimit - std::min(kInboundLimit, inbound_->size());
  }
  std::string bytes;
  if (room > 0) {
    end_->read(room, bytes);
  }
  trace_.record(kt::common::kToGenerator, bytes);
  const Clock::time_point now = Clock::now();
  const std::lock_guard<std::mutex> lock(mutex_);
  keep(bytes);
  if (paced) {
    inbound_->push(bytes, now);
  } else {
    queueReplies(engine_.feed(bytes, faults_), now);
  }
  progress_.notify_all();
}

void Server::deliverPassed(Clock::time_point now) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const std::size_t count = inbound_->passed(now);
  if (count == 0) {
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    // Replies start on the line when the character that asked for them has passed it.
    const Clock::time_point passed = inbound_->frontPasses();
    const std::string replies = engine_.feed(inbound_->front(1), faults_);
    inbound_->pop(1);
    queueReplies(replies, passed);
  }
  progress_.notify_all();
}

void Server::queueReplies(std::string_view replies, Clock::time_point handedOver) {
  if (end_->dataFd() < 0) {
    return;  // no client to send them to
  }
  const std::size_t room = kUnsentLimit - std::min(kUnsentLimit, outbound_->size());
  outbound_->push(replies.substr(0, room), handedOver);
}

void Server::transmit(bool paced) {
  std::string chunk;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t due = paced ? outbound_->passed(Clock::now()) : outbound_->size();
    chunk = outbound_->front(std::min(due, kChunkBytes));
  }
  if (chunk.empty()) {
    return;
  }
  const std::size_t put = end_->write(chunk);
  trace_.record(kt::common::kFromGenerator, std::string_view(chunk).substr(0, put));
  const std::lock_guard<std::mutex> lock(mutex_);
  outbound_->pop(put);
  progress_.notify_all();
}

}  // namespace ktsim
