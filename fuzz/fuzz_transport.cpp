/*
 * Plays a scripted serial line: reads hand out a prepared byte span, and writes are counted and
 * their contents dropped. Everything but a transport's own closed flag lives in the one static
 * FakeLine that Line() returns, so whoever sets up a run fills that record before opening.
 * OpenFakeLine marks the line open and closing the transport releases it, which allows one open
 * transport at a time.
 */
#include "fuzz_transport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kt::fuzz {
namespace {

class FakeTransport final : public Transport {
 public:
  // The qualified call names this class's own Close, since virtual dispatch no longer reaches
  // further down during destruction. It frees the line if the owner never closed.
  ~FakeTransport() override { static_cast<void>(FakeTransport::Close()); }
  FakeTransport() = default;
  FakeTransport(const FakeTransport&) = delete;
  FakeTransport& operator=(const FakeTransport&) = delete;

  IoStatus ReadSome(char* buffer, std::size_t size, Clock::time_point /*deadline*/,
                    std::size_t& received) override {
    FakeLine& line = Line();
    received = 0;
    if (!Usable()) {
      return IoStatus::kFailure;
    }
    if (line.replies.empty()) {
      return line.lostAtEnd ? IoStatus::kLost : IoStatus::kTimeout;
    }
    std::size_t take = std::min(size, line.replies.size());
    if (line.chunk != 0) {
      take = std::min(take, line.chunk);
    }
    std::memcpy(buffer, line.replies.data(), take);
    line.replies = line.replies.subspan(take);
    received = take;
    return IoStatus::kOk;
  }

  // The fake line's replies model what the generator sends after each command; nothing
  // has arrived early, so nothing is dropped.
  IoStatus Discard() override { return Usable() ? IoStatus::kOk : IoStatus::kFailure; }

  IoStatus WriteAll(const char* data, std::size_t size) override {
    FakeLine& line = Line();
    if (!Usable() || data == nullptr) {
      return IoStatus::kFailure;
    }
    if (size == 0) {
      return IoStatus::kOk;
    }
    // Counting comes before the comparison, so failingWrite = 1 fails the first non-empty write
    // and later ones succeed again.
    return ++line.writes == line.failingWrite ? IoStatus::kFailure : IoStatus::kOk;
  }

  IoStatus Drain() override { return Usable() ? IoStatus::kOk : IoStatus::kFailure; }

  bool Close() override {
    if (closed_) {
      return true;
    }
    // The line is released even when failClose makes the result false, so a later open is not
    // refused as busy. A repeated call returns true and leaves the line alone.
    closed_ = true;
    Line().open = false;
    return !Line().failClose;
  }

 private:
  bool Usable() const { return !closed_ && Line().open; }

  bool closed_ = false;
};

}  // namespace

FakeLine& Line() {
  static FakeLine line;
  return line;
}

TransportPtr OpenFakeLine(const std::string& /*device*/) {
  FakeLine& line = Line();
  // An occupied line reports EBUSY even if failOpen is set too.
  if (line.failOpen || line.open) {
    errno = line.open ? EBUSY : ENOENT;
    return nullptr;
  }
  TransportPtr transport = MakeTransport<FakeTransport>();
  if (transport) {
    line.open = true;
  }
  return transport;
}

}  // namespace kt::fuzz
