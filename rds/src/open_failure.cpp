#include "rds/open_failure.h"

#include <cerrno>

namespace rds {

OpenFailure OpenFailureFromErrno(int error) {
  // EAGAIN and EWOULDBLOCK may be one value, so they are compared outside the switch.
  // Either comes from a non-blocking flock() while another program holds a lock.
  if (error == EWOULDBLOCK || error == EAGAIN) {
    return OpenFailure::kSharingViolation;
  }
  switch (error) {
    case ENOENT:
      return OpenFailure::kNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EFAULT:
    case EINVAL:
      return OpenFailure::kBadPath;
    case EMFILE:
    case ENFILE:
      return OpenFailure::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return OpenFailure::kAccessDenied;
    case EBADF:
    case ENXIO:
    case ENODEV:
      return OpenFailure::kInvalidFile;
    case EBUSY:
    case ETXTBSY:
      return OpenFailure::kSharingViolation;
    case EDEADLK:
    case ENOLCK:
      return OpenFailure::kLockViolation;
    case ESPIPE:
      return OpenFailure::kSeek;
    case EIO:
      return OpenFailure::kHardware;
    case ENOSPC:
    case EDQUOT:
      return OpenFailure::kDiskFull;
    default:
      return OpenFailure::kOther;
  }
}

}  // namespace rds
