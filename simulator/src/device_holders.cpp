#include "device_holders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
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

// The status flags of a process's open file, from the "flags:" line (octal) of its
// fdinfo; -1 when they cannot be read.
long statusFlags(const std::string& process, const char* fd) {
  const std::string path = process + "/fdinfo/" + fd;
  const int info = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (info < 0) {
    return -1;
  }
  std::array<char, 256> text{};
  const ssize_t got = ::read(info, text.data(), text.size());
  ::close(info);
  const std::string_view lines(text.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
  constexpr std::string_view kKey = "flags:\t";
  const std::size_t at = lines.find(kKey);
  if (at == std::string_view::npos) {
    return -1;
  }
  const std::string_view digits = lines.substr(at + kKey.size());
  long flags = -1;
  constexpr int kOctal = 8;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), flags, kOctal);
  return error == std::errc() ? flags : -1;
}

bool processHolds(const char* pid, dev_t device, int ownFlags) {
  const std::string process = std::string("/proc/") + pid;
  Listing fds(::open((process + "/fd").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  while (const char* name = fds.next()) {
    struct stat info {};
    if (numberIn(name) < 0 || ::fstatat(fds.fd(), name, &info, 0) != 0 || !S_ISCHR(info.st_mode) ||
        info.st_rdev != device) {
      continue;
    }
    // Flags that cannot be read: the process has just ended.
    const long flags = statusFlags(process, name);
    if (flags >= 0 && (flags & ownFlags) != ownFlags) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool heldElsewhere(dev_t device, int ownFlags) {
  Listing processes(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  while (const char* pid = processes.next()) {
    if (numberIn(pid) > 0 && processHolds(pid, device, ownFlags)) {
      return true;
    }
  }
  return false;
}

}  // namespace ktsim
