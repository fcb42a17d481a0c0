// A client that set exclusive use on the simulator's device and was killed does not lock
// out the clients after it.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): kill
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "kt47200m_sim/server.h"

namespace ktsim::testing {
namespace {

// Root may open a device in exclusive use anyway, so as root the clients run as nobody.
constexpr uid_t kNobody = 65534;

void becomeOrdinaryUser() {
  if (::geteuid() == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(3);
    }
  }
}

// Opens the device in a child process as an ordinary user: 0 when it opened, 1 when it was
// busy, 2 on any other error.
int probeOpen(const std::string& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    becomeOrdinaryUser();
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    ::_exit(fd >= 0 ? 0 : (errno == EBUSY ? 1 : 2));
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

// A client that opens the device, takes exclusive use and stays until it is killed.
class ExclusiveHolder {
 public:
  explicit ExclusiveHolder(const std::string& path) {
    std::array<int, 2> ready{};
    if (::pipe(ready.data()) != 0) {
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      becomeOrdinaryUser();
      const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
      const char held = fd >= 0 && ::ioctl(fd, TIOCEXCL) == 0 ? 'y' : 'n';
      static_cast<void>(::write(ready[1], &held, 1));
      while (true) {
        ::pause();
      }
    }
    ::close(ready[1]);
    char held = 'n';
    held_ = pid_ > 0 && ::read(ready[0], &held, 1) == 1 && held == 'y';
    ::close(ready[0]);
  }
  ~ExclusiveHolder() { kill(); }
  ExclusiveHolder(const ExclusiveHolder&) = delete;
  ExclusiveHolder& operator=(const ExclusiveHolder&) = delete;
  ExclusiveHolder(ExclusiveHolder&&) = delete;
  ExclusiveHolder& operator=(ExclusiveHolder&&) = delete;

  bool held() const { return held_; }

  void kill() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

TEST(ExclusiveUseTest, AKilledClientDoesNotLockOutTheNext) {
  Server server;
  const std::string path = server.path();
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);  // so that nobody may open it at all
  }
  ASSERT_EQ(probeOpen(path), 0);
  ExclusiveHolder holder(path);
  ASSERT_TRUE(holder.held());
  // While the holder lives, others are refused, and being refused changes nothing.
  EXPECT_EQ(probeOpen(path), 1);
  EXPECT_EQ(probeOpen(path), 1);
  holder.kill();
  int result = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while ((result = probeOpen(path)) == 1 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(result, 0);
  // The next client may take exclusive use again.
  ExclusiveHolder next(path);
  EXPECT_TRUE(next.held());
  EXPECT_EQ(probeOpen(path), 1);
}

}  // namespace
}  // namespace ktsim::testing
