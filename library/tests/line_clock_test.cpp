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

struct Write {
  std::size_t bytes;
  nanoseconds at;  // after the start
};

struct Case {
  const char* what;
  std::vector<Write> writes;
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
  };
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + std::chrono::seconds(2);
  for (const Case& c : cases) {
    kt::LineClock clock;
    for (const Write& w : c.writes) {
      clock.Count(w.bytes, start + w.at);
    }
    EXPECT_EQ(clock.Extend(deadline, start + c.readAt) - deadline, c.extension) << c.what;
  }
}

}  // namespace
