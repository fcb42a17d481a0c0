// Why a sequence file could not be opened, as the number that the load message shows.
#ifndef RDS_OPEN_FAILURE_H
#define RDS_OPEN_FAILURE_H

namespace rds {

enum class OpenFailure : unsigned {
  kNone = 0,               // opened; also shown when a read brings fewer bytes than the length
  kOther = 1,              // any failure not listed below
  kNotFound = 2,           // no such file
  kBadPath = 3,            // a directory of the path is missing, or the path is invalid
  kTooManyOpenFiles = 4,   // no file descriptor left, in the process or the system
  kAccessDenied = 5,       // no permission, or the name is a directory
  kInvalidFile = 6,        // not a file that can be read whole, or a bad descriptor
  kCurrentDirectory = 7,   // the current directory cannot be removed
  kDirectoryFull = 8,      // no room for another directory entry
  kSeek = 9,               // seek error
  kHardware = 10,          // input/output error of the device
  kSharingViolation = 11,  // another program holds a lock on the file
  kLockViolation = 12,     // the lock could not be taken for another reason
  kDiskFull = 13,          // no space left on the device
  kEndOfFile = 14,         // end of file reached
};

// The class of an operating system error (errno) reported by open(), fstat() or flock().
// 0 and unknown values give kOther: this is only asked after something failed.
OpenFailure OpenFailureFromErrno(int error);

// The number of the class for the load message.
constexpr unsigned OpenFailureNumber(OpenFailure failure) {
  return static_cast<unsigned>(failure);
}

}  // namespace rds

#endif  // RDS_OPEN_FAILURE_H
