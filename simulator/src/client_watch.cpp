#include "client_watch.h"

#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "fd_flags.h"

namespace ktsim {

ClientWatch::ClientWatch(const Pty& pty) : pty_(pty) {
  inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_ < 0) {
    return;  // best effort: without inotify a killed client's lock stays
  }
  if (::inotify_add_watch(inotify_, pty.slavePath().c_str(),
                          IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
    closeFd(inotify_);
  }
}

ClientWatch::~ClientWatch() {
  closeFd(inotify_);
}

bool ClientWatch::eventsWaiting() const {
  int queued = 0;
  return inotify_ >= 0 && ::ioctl(inotify_, FIONREAD, &queued) == 0 && queued > 0;
}

bool ClientWatch::handleEvents() {
  if (inotify_ < 0) {
    return false;
  }
  // The exclusive use ends only once every event there is has been counted: a client
  // that opens the device (and takes exclusive use) just after another one closed it
  // must not lose it.
  bool closed = false;
  bool lastLeft = false;     // a close left no client
  bool openedSince = false;  // and a client opened the device after it
  alignas(inotify_event) std::array<char, 4096> buffer{};
  ssize_t got = 0;
  while ((got = ::read(inotify_, buffer.data(), buffer.size())) > 0) {
    std::size_t offset = 0;
    while (offset + sizeof(inotify_event) <= static_cast<std::size_t>(got)) {
      inotify_event event{};
      std::memcpy(&event, buffer.data() + offset, sizeof event);
      offset += sizeof(inotify_event) + event.len;
      if ((event.mask & IN_Q_OVERFLOW) != 0) {
        opens_ = 0;  // count lost: assume nobody is left
        closed = true;
        lastLeft = true;
      } else if ((event.mask & IN_OPEN) != 0) {
        ++opens_;
        openedSince = lastLeft;
      } else if ((event.mask & (IN_CLOSE_WRITE | IN_CLOSE_NOWRITE)) != 0) {
        opens_ = opens_ > 0 ? opens_ - 1 : 0;
        closed = true;
        if (opens_ == 0) {
          lastLeft = true;
          openedSince = false;
        }
      }
    }
  }
  if (closed && opens_ == 0) {
    static_cast<void>(pty_.releaseExclusiveUse());
  }
  // Two opens in a row reach the queue as one event when the first is not read yet, so
  // the count can miss a client that is still there; the system's own view settles it.
  // A client it finds may also be the next one, if that one's open is waiting by then.
  if (lastLeft && !openedSince && pty_.slaveOpenElsewhere() && !eventsWaiting()) {
    lastLeft = false;
  }
  return lastLeft;
}

}  // namespace ktsim
