// Sole owner of a file descriptor: closes it when it goes out of scope.
#ifndef RDS_UNIQUE_FD_H
#define RDS_UNIQUE_FD_H

#include <unistd.h>

#include <utility>

namespace rds {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  [[nodiscard]] int Get() const { return fd_; }
  [[nodiscard]] bool Valid() const { return fd_ >= 0; }

  // Gives up ownership: the caller closes the descriptor.
  [[nodiscard]] int Release() { return std::exchange(fd_, -1); }

  void Reset() {
    if (fd_ >= 0) {
      // The descriptors kept here are only read from, so a failing close loses nothing, and
      // the descriptor is gone either way: there is nothing to retry or report.
      static_cast<void>(::close(fd_));
      fd_ = -1;
    }
  }

 private:
  int fd_ = -1;
};

}  // namespace rds

#endif  // RDS_UNIQUE_FD_H
