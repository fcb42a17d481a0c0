#include "device_holders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace ktsim {

namespace {

// A directory listing that closes itself.
class Listing {
 public:
  explicit Listing(int dirFd) : dir_(dirFd >= 0 ? ::fdopendir(dirFd) : nullptr) {
    if (dir_ == nullptr && dirFd >= 0) {
      ::close(dirFd);
    }
  }
  ~Listing() {
    if (dir_ != nullptr) {
      ::closedir(dir_);
    }
  }
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;
  Listing(Listing&&) = delete;
  Listing& operator=(Listing&&) = delete;

  // The next name, or nothing at the end (or when the directory could not be opened).
  const char* next() {
    const dirent* entry = dir_ != nullptr ? ::readdir(dir_) : nullptr;
    return entry != nullptr ? entry->d_name : nullptr;
  }
  int fd() const { return dir_ != nullptr ? ::dirfd(dir_) : -1; }

 private:
  DIR* dir_;
};

// The number a name spells, or -1 when it is not a number.
long numberIn(std::string_view name) {
  long value = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
  return error == std::errc() && end == name.data() + name.size() ? value : -1;
}

bool processHolds(const char* pid, dev_t device, int skippedFd) {
  const std::string path = std::string("/proc/") + pid + "/fd";
  Listing fds(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  while (const char* name = fds.next()) {
    const long fd = numberIn(name);
    if (fd < 0 || fd == skippedFd) {
      continue;
    }
    struct stat info {};
    if (::fstatat(fds.fd(), name, &info, 0) == 0 && S_ISCHR(info.st_mode) &&
        info.st_rdev == device) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool heldElsewhere(dev_t device, int ownFd) {
  const long self = ::getpid();
  Listing processes(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  while (const char* pid = processes.next()) {
    const long number = numberIn(pid);
    if (number > 0 && processHolds(pid, device, number == self ? ownFd : -1)) {
      return true;
    }
  }
  return false;
}

}  // namespace ktsim
