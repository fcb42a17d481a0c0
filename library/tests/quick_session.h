// A session of a test's own whose reply time-outs are a quarter of the generator's, so
// that a test that waits out a time-out is quick. The peers of such tests (a scripted
// line, a scripted server, the simulator) answer at once.
#pragma once

#include "link.h"
#include "session.h"
#include "transport.h"

namespace kt_test {

inline constexpr kt::ReplyTimes kQuickReplyTimes{kt::kGeneratorReplyTimes.byte / 4,
                                                 kt::kGeneratorReplyTimes.line / 4};

class QuickSession : public kt::Session {
 public:
  QuickSession() : kt::Session(kt::OpenTransport, kQuickReplyTimes) {}
};

}  // namespace kt_test
