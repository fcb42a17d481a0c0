/*
 * Reads a whole file into a string, and replaces a file by writing a temporary one beside it and
 * renaming that over the path. Failures return false with a message built from the path and the
 * system error in the caller's language. Opening, reading and writing start again when a signal
 * interrupts them.
 */
#include "rds/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "rds/unique_fd.h"

namespace rds {
namespace {

std::string Reason(SeqLanguage language, SeqMsg what, const std::string& path, int error) {
  return SeqSay(language, what, {path, SystemReason(language, error)});
}

// One write may take only part of the data, so the loop goes on from the first byte not yet
// written.
bool WriteAll(int fd, std::string_view data, int& error) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      error = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& data, std::string& error,
                   SeqLanguage language) {
  UniqueFd fd;
  do {
    fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  } while (!fd.Valid() && errno == EINTR);
  if (!fd.Valid()) {
    error = Reason(language, SeqMsg::kCannotOpen, path, errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) {
    error = Reason(language, SeqMsg::kCannotRead, path, errno);
    return false;
  }
  // Opening a directory read-only succeeds, so it is turned down here, before the caller's data is
  // cleared.
  if (S_ISDIR(info.st_mode)) {
    error = Reason(language, SeqMsg::kCannotRead, path, EISDIR);
    return false;
  }
  data.clear();
  std::vector<char> buffer(1 << 16);
  // Reads until end of file instead of relying on the size from fstat, which pipes and growing
  // files do not give.
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer.data(), buffer.size());
    if (n > 0) {
      data.append(buffer.data(), static_cast<std::size_t>(n));
    } else if (n == 0) {
      return true;
    } else if (errno != EINTR) {
      error = Reason(language, SeqMsg::kCannotRead, path, errno);
      return false;
    }
  }
}

bool ReplaceFile(const std::string& path, std::string_view data, std::string& error,
                 SeqLanguage language) {
  // The new file lies beside the old one, so that the rename stays on one file system. O_EXCL
  // keeps it from following a link or taking over a file of someone else.
  const std::string temp = path + ".new-" + std::to_string(::getpid());
  UniqueFd fd;
  do {
    fd = UniqueFd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
  } while (!fd.Valid() && errno == EINTR);
  if (!fd.Valid()) {
    error = Reason(language, SeqMsg::kCannotWrite, path, errno);
    return false;
  }
  int failure = 0;
  if (WriteAll(fd.Get(), data, failure)) {
    // The data must reach the disk before the rename makes it visible under the path. The chain
    // stops at the first step that fails, so errno below belongs to that step.
    const bool done = ::fsync(fd.Get()) == 0 && ::close(fd.Release()) == 0 &&
                      ::rename(temp.c_str(), path.c_str()) == 0;
    failure = done ? 0 : errno;
  }
  if (failure != 0) {
    fd.Reset();
    // Reached only once this call has created the temporary file, so a file that made O_EXCL fail
    // is not removed. The error was saved in failure, since unlink may change errno.
    static_cast<void>(::unlink(temp.c_str()));
    error = Reason(language, SeqMsg::kCannotWrite, path, failure);
    return false;
  }
  return true;
}

}  // namespace rds
