// The line clock: how far a read's deadline moves for the bytes still on the line.
#include "line_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using kt::Clock;
using std::chrono::nanoseconds;

// One character at 9600 baud with start and stop bit, in whole nanoseconds.
constexpr nanoseconds kChar{1'041'666};

// Bytes handed to the line, or (with no bytes) a reply byte that came back.
struct Event {
  std::size_t bytes;
  nanoseconds at;  // after the start
};

Event Reply(nanoseconds at) {
  return {0, at};
}

struct Case {
  const char* what;
  std::vector<Event> events;
  nanoseconds readAt;     // after the start
  nanoseconds extension;  // how much later the read's deadline is
};

TEST(LineClock, ExtendsDeadlinesByTheLineTimeStillToRun) {
  const Case cases[] = {
      {"nothing written", {}, nanoseconds{0}, nanoseconds{0}},
      {"a status query's command, read at once", {{7, nanoseconds{0}}}, nanoseconds{0}, 7 * kChar},
      {"read halfway", {{10, nanoseconds{0}}}, 4 * kChar, 6 * kChar},
      {"read after the line has sent it", {{10, nanoseconds{0}}}, 11 * kChar, nanoseconds{0}},
      {"a write while the line is busy queues behind the first",
       {{10, nanoseconds{0}}, {10, 2 * kChar}},
       2 * kChar,
       18 * kChar},
      {"an idle line gives no credit",
       {{10, nanoseconds{0}}, {10, 100 * kChar}},
       100 * kChar,
       10 * kChar},
      {"a whole upload handed over at once",
       {{2624, nanoseconds{0}}},
       nanoseconds{0},
       2624 * kChar},
      {"a reply shows that the line has sent the command",
       {{7, nanoseconds{0}}, Reply(kChar)},
       kChar,
       nanoseconds{0}},
      {"a peer faster than the line does not put the clock ahead",
       {{7, nanoseconds{0}}, Reply(kChar), {7, 2 * kChar}, Reply(3 * kChar), {7, 4 * kChar}},
       4 * kChar,
       7 * kChar},
      {"what is written after the reply still counts",
       {{7, nanoseconds{0}}, Reply(kChar), {100, 2 * kChar}},
       2 * kChar,
       100 * kChar},
      {"a reply to an idle line changes nothing",
       {{10, nanoseconds{0}}, Reply(50 * kChar)},
       50 * kChar,
       nanoseconds{0}},
  };
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + std::chrono::seconds(2);
  for (const Case& c : cases) {
    kt::LineClock clock;
    for (const Event& e : c.events) {
      if (e.bytes == 0) {
        clock.Arrived(start + e.at);
      } else {
        clock.Count(e.bytes, start + e.at);
      }
    }
    EXPECT_EQ(clock.Extend(deadline, start + c.readAt) - deadline, c.extension) << c.what;
  }
}

}  // namespace
