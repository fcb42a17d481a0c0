#include "scripted_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace kt_test {

ScriptedLine::ScriptedLine() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  const char* name = ptsname(master_);
  if (name == nullptr) {
    throw std::runtime_error("no pseudo-terminal name");
  }
  path_ = name;
}

ScriptedLine::~ScriptedLine() {
  if (master_ >= 0) {
    static_cast<void>(close(master_));
  }
}

void ScriptedLine::Reply(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      throw std::runtime_error("cannot write to the pseudo-terminal");
    }
    done += static_cast<std::size_t>(n);
  }
}

std::string ScriptedLine::Sent() {
  std::string sent;
  char buffer[4096];
  pollfd pfd{master_, POLLIN, 0};
  // What the library wrote is in the terminal's buffer once its call returned.
  while (poll(&pfd, 1, 20) > 0 && (pfd.revents & POLLIN) != 0) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    sent.append(buffer, static_cast<std::size_t>(n));
  }
  return sent;
}

void MapPort(int port, const std::string& path) {
  const std::string variable = "KT47200M_COM" + std::to_string(port);
  if (setenv(variable.c_str(), path.c_str(), 1) != 0) {
    throw std::runtime_error("setenv failed");
  }
}

bool CanLock(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    return false;
  }
  const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (close(fd) != 0) {
    throw std::runtime_error("cannot close " + path);
  }
  return locked;
}

}  // namespace kt_test
