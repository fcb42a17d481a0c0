#include "scripted_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace kt_test {
namespace {

// An upload's header, "PROG slot bytes times next name ", is complete at its sixth blank.
constexpr std::size_t kHeaderBlanks = 6;

bool IsUploadHeader(const std::string& line) {
  return line.starts_with("PROG ") && line.back() == ' ' &&
         std::count(line.begin(), line.end(), ' ') == kHeaderBlanks;
}

// What follows an upload's header on its line: hexadecimal digits, then CR LF.
bool IsUploadData(char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'F') || byte == '\r' ||
         byte == '\n';
}

}  // namespace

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
  // Raw from the start, so that bytes put on the line before the library opens it are
  // neither echoed nor edited.
  const int slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios raw{};
  if (slave < 0 || tcgetattr(slave, &raw) != 0) {
    throw std::runtime_error("cannot set up the pseudo-terminal");
  }
  cfmakeraw(&raw);
  const bool set = tcsetattr(slave, TCSANOW, &raw) == 0;
  if (close(slave) != 0 || !set) {
    throw std::runtime_error("cannot set up the pseudo-terminal");
  }
  answerer_ = std::thread([this] { Answer(); });
}

ScriptedLine::~ScriptedLine() {
  stop_ = true;
  answerer_.join();
  if (master_ >= 0) {
    static_cast<void>(close(master_));
  }
}

void ScriptedLine::Reply(const std::string& bytes) {
  const std::lock_guard lock(mutex_);
  answers_.push_back(bytes);
}

void ScriptedLine::Send(const std::string& bytes) {
  const std::lock_guard lock(mutex_);
  Write(bytes);
}

std::string ScriptedLine::Sent() {
  // What the library wrote reaches this side of the terminal shortly after its call
  // returned: it has all been taken when none is waiting to be read and nothing more
  // came for a while.
  std::unique_lock lock(mutex_);
  for (;;) {
    const std::size_t seen = sent_.size();
    if (Waiting()) {
      arrived_.wait_for(lock, std::chrono::milliseconds(1));
      continue;
    }
    if (!arrived_.wait_for(lock, std::chrono::milliseconds(20),
                           [&] { return sent_.size() != seen; })) {
      break;
    }
  }
  std::string sent;
  sent.swap(sent_);
  return sent;
}

bool ScriptedLine::Waiting() const {
  pollfd pfd{master_, POLLIN, 0};
  return poll(&pfd, 1, 0) > 0 && (pfd.revents & POLLIN) != 0;
}

void ScriptedLine::Answer() {
  char buffer[4096];
  while (!stop_) {
    pollfd pfd{master_, POLLIN, 0};
    const int ready = poll(&pfd, 1, 5);
    if (ready != 0 && (pfd.revents & POLLIN) == 0) {
      // Nobody holds the terminal's other side: a hang-up that poll reports at once.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (ready <= 0 || (pfd.revents & POLLIN) == 0) {
      continue;
    }
    // Read and taken under the lock, so that Sent() never misses bytes in between.
    const std::lock_guard lock(mutex_);
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      Take(buffer, static_cast<std::size_t>(n));
    }
  }
}

void ScriptedLine::Take(const char* bytes, std::size_t size) {
  sent_.append(bytes, size);
  arrived_.notify_all();
  for (std::size_t i = 0; i < size; ++i) {
    if (headerAnswered_ && !IsUploadData(bytes[i])) {
      headerAnswered_ = false;  // the upload broke off: a new command begins
      command_.clear();
    }
    command_ += bytes[i];
    const bool lineEnd = command_.ends_with("\r\n");
    const bool header = !headerAnswered_ && IsUploadHeader(command_);
    if ((lineEnd && !headerAnswered_) || header) {
      if (!answers_.empty()) {
        Write(answers_.front());
        answers_.pop_front();
      }
    }
    headerAnswered_ = header || (headerAnswered_ && !lineEnd);
    if (lineEnd) {
      command_.clear();
    }
  }
}

void ScriptedLine::Write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      throw std::runtime_error("cannot write to the pseudo-terminal");
    }
    done += static_cast<std::size_t>(n);
  }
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
