#include "rds/sequence_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <new>
#include <utility>

namespace rds {
namespace {

UnsharedFile Failed(OpenFailure failure) {
  UnsharedFile file;
  file.failure = failure;
  return file;
}

// A missing file is "not found" when its directory exists, and a path fault when a directory on
// the way is missing: open() reports ENOENT for both.
OpenFailure OpenError(const std::string& path, int error) {
  if (error == ENOENT) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos) {
      const std::string directory = slash == 0 ? std::string("/") : path.substr(0, slash);
      struct stat info {};
      if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return OpenFailure::kBadPath;
      }
    }
  }
  return OpenFailureFromErrno(error);
}

// Whether flock() failed because the file system has no locks at all (some FUSE and network
// file systems, NFS without its lock service), rather than because someone holds one.
// EOPNOTSUPP is ENOTSUP on Linux.
bool LockingUnsupported(int error) {
  return error == EOPNOTSUPP || error == ENOLCK || error == ENOSYS;
}

// Takes the exclusive lock without waiting. NFS emulates flock() with byte-range locks, where an
// exclusive lock needs a descriptor open for writing and a read-only one gets EBADF; there a
// shared lock still keeps out every program that wants the file exclusively. Where the file
// system supports no locks, nobody else can hold one either: the file is read without it.
int LockWithoutWaiting(int fd) {
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0 && errno == EBADF) {
    do {
      result = ::flock(fd, LOCK_SH | LOCK_NB);
    } while (result != 0 && errno == EINTR);
  }
  if (result != 0 && LockingUnsupported(errno)) {
    return 0;
  }
  return result;
}

}  // namespace

FileForReading OpenForReading(const std::string& path) {
  // O_NONBLOCK keeps open() from waiting for the writer of a pipe; the file type is checked
  // right after, and blocking reads are switched back on for the regular file.
  FileForReading file;
  UniqueFd fd;
  do {
    fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  } while (!fd.Valid() && errno == EINTR);
  struct stat info {};
  if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0) {
    file.error = errno;
    return file;
  }
  if (S_ISDIR(info.st_mode)) {
    file.error = EISDIR;
    return file;
  }
  if (!S_ISREG(info.st_mode)) {
    return file;
  }
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags == -1 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) == -1) {
    file.error = errno;
    return file;
  }
  file.fd = std::move(fd);
  file.regular = true;
  file.length = static_cast<std::uint64_t>(info.st_size);
  return file;
}

UnsharedFile OpenUnshared(const std::string& path) {
  FileForReading opened = OpenForReading(path);
  if (opened.error != 0) {
    return Failed(OpenError(path, opened.error));
  }
  if (!opened.regular) {
    return Failed(OpenFailure::kInvalidFile);
  }
  UniqueFd fd = std::move(opened.fd);
  if (LockWithoutWaiting(fd.Get()) != 0) {
    return Failed(OpenFailureFromErrno(errno));
  }
  // The length counts from when the lock is held: a writer that locks has finished by then.
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) {
    return Failed(OpenFailureFromErrno(errno));
  }
  UnsharedFile file;
  file.fd = std::move(fd);
  file.length = static_cast<std::uint64_t>(info.st_size);
  return file;
}

ReadCount ReadFully(int fd, unsigned char* buffer, std::size_t size) {
  ReadCount count;
  while (count.bytes < size) {
    const ssize_t got = ::read(fd, buffer + count.bytes, size - count.bytes);
    if (got > 0) {
      count.bytes += static_cast<std::size_t>(got);
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      count.error = errno;
      break;
    }
  }
  return count;
}

SequenceFile ReadSequenceFile(const std::string& path) {
  SequenceFile result;
  UnsharedFile file = OpenUnshared(path);
  if (file.failure != OpenFailure::kNone) {
    result.status = SequenceFileStatus::kOpenFailed;
    result.failure = file.failure;
    return result;
  }
  result.length = CheckSequenceLength(file.length);
  if (result.length.verdict == LengthVerdict::kNotWholeGroups) {
    result.status = SequenceFileStatus::kNotWholeGroups;
    return result;
  }
  if (result.length.verdict == LengthVerdict::kTooLarge) {
    result.status = SequenceFileStatus::kTooLarge;
    return result;
  }
  if (file.length > std::numeric_limits<std::size_t>::max()) {
    result.status = SequenceFileStatus::kNoMemory;
    return result;
  }
  const auto size = static_cast<std::size_t>(file.length);
  try {
    result.data.resize(size);
  } catch (const std::bad_alloc&) {
    result.status = SequenceFileStatus::kNoMemory;
    return result;
  }
  const ReadCount count = ReadFully(file.fd.Get(), result.data.data(), size);
  if (count.error != 0) {
    result.status = SequenceFileStatus::kReadFailed;
    result.system_error = count.error;
  } else if (count.bytes < size) {
    result.status = SequenceFileStatus::kShortRead;
  } else {
    result.status = SequenceFileStatus::kOk;
    return result;
  }
  // Only a whole file leaves here with its bytes.
  result.data = std::vector<unsigned char>();
  return result;
}

}  // namespace rds
