#include "file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>

#include "seq/seq_messages.h"

namespace cli {

using rds::UniqueFd;

namespace {

// Symbolic links followed before giving up, as the system does.
constexpr int kMaxLinks = 40;

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Where a path that names nothing yet would be created: the end of its chain of symbolic links
// (a dangling link is written through, as the shell's redirection does). 0, or an errno value.
int DanglingTarget(const std::string& path, std::string& target) {
  target = path;
  for (int links = 0;; ++links) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
      return errno == ENOENT ? 0 : errno;
    }
    if (!S_ISLNK(info.st_mode)) {
      return 0;
    }
    if (links == kMaxLinks) {
      return ELOOP;
    }
    std::array<char, PATH_MAX> link{};
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) {
      return errno;
    }
    if (static_cast<std::size_t>(n) == link.size()) {
      return ENAMETOOLONG;
    }
    const std::string next(link.data(), static_cast<std::size_t>(n));
    if (next.front() == '/') {
      target = next;
    } else {
      target = DirectoryOf(target);
      target += '/';
      target += next;
    }
  }
}

// A short name for the temporary file: the target's own name may already be as long as the
// file system allows.
std::string TemporaryName(const std::string& directory) {
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name = directory + "/.kt47200m-";
  for (int i = 0; i < 8; ++i) {
    name.push_back(kLetters[pick(random)]);
  }
  return name;
}

}  // namespace

FileReplacement::~FileReplacement() {
  if (fd_.Valid() && !direct_ && !unnamed_ && !temp_.empty()) {
    static_cast<void>(::unlink(temp_.c_str()));
  }
}

bool FileReplacement::Fail(std::string& error, int system_error) {
  error = Say(language_, SeqMsg::kCannotWrite, {path_, SystemReason(language_, system_error)});
  if (!temp_.empty() && !unnamed_) {
    static_cast<void>(::unlink(temp_.c_str()));
    temp_.clear();
  }
  fd_.Reset();
  return false;
}

bool FileReplacement::Open(const std::string& path, std::string& error, Language language) {
  path_ = path;
  language_ = language;
  if (path == "-") {
    standard_output_ = true;
    direct_ = true;
    // What the tool wrote to standard output before comes first.
    std::cout.flush();
    fd_ = UniqueFd(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0));
    return fd_.Valid() || Fail(error, errno);
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) {
      return Fail(error, EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
      // A terminal, a device or a named pipe takes the output as it comes.
      direct_ = true;
      do {
        fd_ = UniqueFd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
      } while (!fd_.Valid() && errno == EINTR);
      return fd_.Valid() || Fail(error, errno);
    }
    // The file the links lead to, so that the links stay and their target is replaced.
    std::array<char, PATH_MAX> real{};
    if (::realpath(path.c_str(), real.data()) == nullptr) {
      return Fail(error, errno);
    }
    target_ = real.data();
  } else if (errno != ENOENT) {
    return Fail(error, errno);
  } else if (const int fault = DanglingTarget(path, target_); fault != 0) {
    return Fail(error, fault);
  }
  directory_ = DirectoryOf(target_);
  if (!OpenTemporary(directory_, error)) {
    return false;
  }
  if (S_ISREG(info.st_mode)) {
    // The owner first: changing it may clear the set-user-ID and set-group-ID bits. Only the
    // owner's own process or root may give a file away; others keep what they can.
    if (::fchown(fd_.Get(), info.st_uid, info.st_gid) != 0) {
      static_cast<void>(::fchown(fd_.Get(), static_cast<uid_t>(-1), info.st_gid));
    }
    if (::fchmod(fd_.Get(), info.st_mode & 07777U) != 0) {
      return Fail(error, errno);
    }
  }
  return true;
}

bool FileReplacement::OpenTemporary(const std::string& directory, std::string& error) {
  // A file without a name (O_TMPFILE) needs /proc to be given one later.
  if (::access("/proc/self/fd", X_OK) == 0) {
    do {
      fd_ = UniqueFd(::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    } while (!fd_.Valid() && errno == EINTR);
    if (fd_.Valid()) {
      unnamed_ = true;
      return true;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      return Fail(error, errno);
    }
  }
  // O_EXCL keeps the name from following a link or taking over someone else's file.
  return ClaimName(directory, error, [this](const std::string& name) {
    do {
      fd_ =
          UniqueFd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    } while (!fd_.Valid() && errno == EINTR);
    return fd_.Valid();
  });
}

bool FileReplacement::NameTemporary(std::string& error) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd_.Get());
  if (!ClaimName(directory_, error, [&self](const std::string& name) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
      })) {
    return false;
  }
  unnamed_ = false;
  return true;
}

bool FileReplacement::ClaimName(const std::string& directory, std::string& error,
                                const std::function<bool(const std::string&)>& claim) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = TemporaryName(directory);
    if (claim(temp_)) {
      return true;
    }
    if (errno != EEXIST) {
      break;
    }
  }
  // Nothing was made under the name: there is nothing to remove.
  const int fault = errno;
  temp_.clear();
  return Fail(error, fault);
}

bool FileReplacement::Write(std::string_view data, std::string& error) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd_.Get(), data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return Fail(error, errno);
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool FileReplacement::Commit(std::string& error) {
  if (direct_) {
    return ::close(fd_.Release()) == 0 || Fail(error, errno);
  }
  if (::fsync(fd_.Get()) != 0) {
    return Fail(error, errno);
  }
  if (unnamed_ && !NameTemporary(error)) {
    return false;
  }
  if (::close(fd_.Release()) != 0 || ::rename(temp_.c_str(), target_.c_str()) != 0) {
    return Fail(error, errno);
  }
  temp_.clear();
  return true;
}

bool ReplaceFile(const std::string& path, std::string_view data, std::string& error,
                 Language language) {
  FileReplacement file;
  return file.Open(path, error, language) && file.Write(data, error) && file.Commit(error);
}

}  // namespace cli
