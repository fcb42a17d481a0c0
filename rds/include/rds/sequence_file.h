// Reading a group sequence file whole, with every check that comes before its upload.
#ifndef RDS_SEQUENCE_FILE_H
#define RDS_SEQUENCE_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rds/open_failure.h"
#include "rds/sequence_length.h"
#include "rds/unique_fd.h"

namespace rds {

// A file opened for reading without waiting for a pipe's writer.
struct FileForReading {
  UniqueFd fd;               // valid when error is 0 and the file is regular
  int error = 0;             // errno of the failed open() or fstat(); EISDIR for a directory
  bool regular = false;      // false for pipes, devices and sockets, whose fd is then closed
  std::uint64_t length = 0;  // the regular file's length when it was opened
};

// Opens `path` for reading only, with blocking reads once it is known to be a regular file.
FileForReading OpenForReading(const std::string& path);

// A regular file opened for reading under an exclusive lock, so that no other program that
// locks the file can change it while it is read. The lock goes with the descriptor. On a file
// system that supports no locks the file is opened without one.
struct UnsharedFile {
  UniqueFd fd;                               // valid when failure is kNone
  OpenFailure failure = OpenFailure::kNone;  // why the file could not be opened
  std::uint64_t length = 0;                  // the file's length in bytes when it was opened
};

// Opens `path` for reading only. Directories give kAccessDenied, other files that are not
// regular (pipes, devices, sockets) kInvalidFile; opening never waits for a writer or a lock.
// A lock held by another program gives kSharingViolation.
UnsharedFile OpenUnshared(const std::string& path);

struct ReadCount {
  std::size_t bytes = 0;  // bytes that arrived
  int error = 0;          // errno when the system failed the read, else 0
};

// Reads up to `size` bytes into `buffer`, going on after partial reads and interruptions,
// until all have arrived, the file ends or the system reports an error.
ReadCount ReadFully(int fd, unsigned char* buffer, std::size_t size);

enum class SequenceFileStatus {
  kOk,              // data holds the whole file
  kOpenFailed,      // failure tells why
  kNotWholeGroups,  // the length is not a multiple of 13
  kTooLarge,        // more groups than one upload takes; decided before reading
  kNoMemory,        // no buffer for the whole file could be had
  kShortRead,       // fewer bytes arrived than the file's length; failure is kNone
  kReadFailed,      // the system failed the read; system_error holds its errno
};

struct SequenceFile {
  SequenceFileStatus status = SequenceFileStatus::kOpenFailed;
  OpenFailure failure = OpenFailure::kNone;  // the class to show when the file cannot be read
  int system_error = 0;                      // errno of a failed read
  SequenceLength length;                     // set once the file is open
  std::vector<unsigned char> data;           // the file's bytes when status is kOk
};

// Opens, checks and reads the file at `path`, in this order: open (kOpenFailed), length
// (kNotWholeGroups, kTooLarge), buffer (kNoMemory), read (kShortRead, kReadFailed). The file
// is closed again before this returns, on every path.
SequenceFile ReadSequenceFile(const std::string& path);

}  // namespace rds

#endif  // RDS_SEQUENCE_FILE_H
