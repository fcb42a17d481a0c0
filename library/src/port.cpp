/*
 * Moves bytes between one transport and a fixed input buffer, in which next_ and end_ bound the
 * unread part. Fill asks the transport for more only when that part is empty. On an open port, the
 * results of draining, discarding, writing and reading pass through Check, which closes the port
 * when the connection is lost.
 */
#include "port.h"

#include <cerrno>
#include <utility>

namespace kt {

bool Port::Open(int number, TransportPtr transport) {
  // Cleared so that an old errno is not reported as the cause; EIO stands in when the transport
  // sets none.
  errno = 0;
  if (transport->Discard() != IoStatus::kOk) {
    const int cause = errno != 0 ? errno : EIO;
    static_cast<void>(transport->Close());  // the open failed already
    errno = cause;
    return false;
  }
  transport_ = std::move(transport);
  line_ = LineClock{};
  number_ = number;
  next_ = 0;
  end_ = 0;
  return true;
}

bool Port::Close() {
  next_ = 0;
  end_ = 0;
  if (transport_ != nullptr) {
    const bool released = transport_->Close();
    transport_.reset();
    // The transport is already gone, but number_ stays, so IsOpen() holds until another Close
    // finds nothing left to release.
    if (!released) {
      return false;
    }
  }
  number_ = -1;
  return true;
}

void Port::Release() {
  if (!Close()) {
    number_ = -1;  // the connection is gone either way
  }
}

bool Port::Check(IoStatus status) {
  if (status == IoStatus::kLost) {
    Release();
  }
  return status == IoStatus::kOk;
}

bool Port::Drain() {
  return transport_ != nullptr && Check(transport_->Drain());
}

bool Port::Discard() {
  next_ = 0;
  end_ = 0;
  return transport_ != nullptr && Check(transport_->Discard());
}

bool Port::Write(const char* data, std::size_t size) {
  if (transport_ == nullptr || !Check(transport_->WriteAll(data, size))) {
    return false;
  }
  line_.Count(size, Clock::now());
  return true;
}

IoStatus Port::Fill(Clock::time_point deadline) {
  if (next_ < end_) {
    return IoStatus::kOk;
  }
  if (transport_ == nullptr) {
    return IoStatus::kFailure;
  }
  std::size_t received = 0;
  const IoStatus status = transport_->ReadSome(input_.data(), input_.size(),
                                               line_.Extend(deadline, Clock::now()), received);
  if (Check(status)) {
    line_.Arrived(Clock::now());
    next_ = 0;
    end_ = received;
  }
  return status;
}

}  // namespace kt
