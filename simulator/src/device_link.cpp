/*
 * Ties a symbolic link to the lifetime of an object: construction replaces an older link at the
 * path, and destruction removes the link if it still has the same target. Failures during
 * construction are thrown as std::runtime_error, while a failed removal at the end is ignored.
 */
#include "kt47200m_sim/device_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace ktsim {

namespace {

[[noreturn]] void fail(const std::string& linkPath, const std::string& what, int error) {
  throw std::runtime_error("cannot link " + linkPath + ": " + what + ": " + std::strerror(error));
}

// Where the symbolic link at `path` points, or nothing when it is no readable link.
std::string linkTarget(const std::string& path) {
  constexpr std::size_t kTargetCapacity = 4096;
  std::array<char, kTargetCapacity> buffer{};
  const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
  // readlink() cuts a long target without reporting it, so a result that fills the buffer may be
  // incomplete and counts as unreadable.
  if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) {
    return {};
  }
  return {buffer.data(), static_cast<std::size_t>(length)};
}

}  // namespace

DeviceLink::DeviceLink(std::string linkPath, std::string target)
    : linkPath_(std::move(linkPath)), target_(std::move(target)) {
  if (linkPath_.empty()) {
    throw std::runtime_error("cannot link: the link path is empty");
  }
  struct stat info {};
  // lstat() examines the link itself, so a link whose target has vanished is still found and
  // replaced. With stat() it would look absent, and symlink(), which does not overwrite, would
  // fail.
  if (::lstat(linkPath_.c_str(), &info) == 0) {
    if (!S_ISLNK(info.st_mode)) {
      throw std::runtime_error("cannot link " + linkPath_ +
                               ": it exists and is not a symbolic link; not replacing it");
    }
    if (::unlink(linkPath_.c_str()) != 0) {
      fail(linkPath_, "cannot remove the old link", errno);
    }
  } else if (errno != ENOENT) {
    fail(linkPath_, "cannot look at the path", errno);
  }
  if (::symlink(target_.c_str(), linkPath_.c_str()) != 0) {
    fail(linkPath_, "cannot create the link", errno);
  }
}

DeviceLink::~DeviceLink() {
  // Someone may have pointed the path elsewhere meanwhile; leave that alone.
  if (linkTarget(linkPath_) == target_) {
    static_cast<void>(::unlink(linkPath_.c_str()));
  }
}

}  // namespace ktsim
