// Every device string is served by the fake line of fuzz_transport.h: the harness is
// linked with --wrap for the library's TransportFor, so its calls come here.
#include "fuzz_transport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "transport.h"

namespace kt {
namespace {

bool OpenFake(TransportLink& link, const char* /*device*/) {
  fuzz::FakeLine& line = fuzz::Line();
  if (line.failOpen || line.open) {
    errno = line.open ? EBUSY : ENOENT;
    return false;
  }
  line.open = true;
  link.handle = 1;
  return true;
}

IoStatus ReadFake(TransportLink& link, char* buffer, std::size_t size,
                  Clock::time_point /*deadline*/, std::size_t& received) {
  fuzz::FakeLine& line = fuzz::Line();
  received = 0;
  if (link.handle < 0 || !line.open) {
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
IoStatus DiscardFake(TransportLink& link) {
  return link.handle >= 0 && fuzz::Line().open ? IoStatus::kOk : IoStatus::kFailure;
}

IoStatus WriteFake(TransportLink& link, const char* data, std::size_t size) {
  fuzz::FakeLine& line = fuzz::Line();
  if (link.handle < 0 || !line.open || data == nullptr) {
    return IoStatus::kFailure;
  }
  if (size == 0) {
    return IoStatus::kOk;
  }
  return ++line.writes == line.failingWrite ? IoStatus::kFailure : IoStatus::kOk;
}

IoStatus DrainFake(TransportLink& link) {
  return link.handle >= 0 && fuzz::Line().open ? IoStatus::kOk : IoStatus::kFailure;
}

bool CloseFake(TransportLink& link) {
  fuzz::FakeLine& line = fuzz::Line();
  if (link.handle < 0) {
    return true;
  }
  link.handle = -1;
  line.open = false;
  return !line.failClose;
}

const Transport kFakeTransport = {OpenFake, ReadFake, DiscardFake, WriteFake, DrainFake, CloseFake};

}  // namespace

namespace fuzz {

FakeLine& Line() {
  static FakeLine line;
  return line;
}

}  // namespace fuzz

}  // namespace kt

// Under the name that --wrap gives to kt::TransportFor(const char*).
const kt::Transport& FakeTransportFor(const char* device) __asm__(
    "__wrap__ZN2kt12TransportForEPKc");

const kt::Transport& FakeTransportFor(const char* /*device*/) {
  return kt::kFakeTransport;
}
