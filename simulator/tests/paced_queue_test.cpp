// The line's clock, with times given by the test.
#include "paced_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace ktsim {
namespace {

using Clock = PacedQueue::Clock;
constexpr auto kChar = PacedQueue::kCharacterTime;
const Clock::time_point kStart = Clock::time_point() + std::chrono::hours(1);

// The moment the n-th character (from 1) of a run handed over at `start` has passed.
Clock::time_point nth(Clock::time_point start, int n) {
  return start + kChar * n;
}

TEST(PacedQueueTest, ACharacterPassesOneCharacterTimeAfterItIsHandedOver) {
  EXPECT_EQ(kChar, std::chrono::nanoseconds(1'041'666));
  PacedQueue line;
  line.push("FLAGS\r\n", kStart);
  EXPECT_EQ(line.passed(kStart), 0U);
  EXPECT_EQ(line.frontPasses(), nth(kStart, 1));
  EXPECT_EQ(line.passed(nth(kStart, 1) - std::chrono::nanoseconds(1)), 0U);
  EXPECT_EQ(line.passed(nth(kStart, 1)), 1U);
  EXPECT_EQ(line.passed(nth(kStart, 7) - std::chrono::nanoseconds(1)), 6U);
  EXPECT_EQ(line.passed(nth(kStart, 7)), 7U);
  EXPECT_EQ(line.passed(nth(kStart, 100)), 7U);
}

// A whole upload handed over in one piece still takes its full line time.
TEST(PacedQueueTest, OneBigPieceTakesItsFullTime) {
  PacedQueue line;
  line.push(std::string(2624, '0'), kStart);
  EXPECT_EQ(line.passed(nth(kStart, 2624) - std::chrono::nanoseconds(1)), 2623U);
  EXPECT_EQ(line.passed(nth(kStart, 2624)), 2624U);
}

// Pieces handed over while the line is busy follow without a gap; a server that takes
// them late does not slow the line down.
TEST(PacedQueueTest, PiecesWhileBusyFollowBackToBack) {
  PacedQueue line;
  line.push("AB", kStart);
  line.push("CD", kStart + kChar / 2);  // while A is on the line
  const auto late = nth(kStart, 3) + kChar / 3;
  ASSERT_EQ(line.passed(late), 3U);
  line.pop(3);
  EXPECT_EQ(line.frontPasses(), nth(kStart, 4));
  line.push("EF", late);  // D is still on the line
  EXPECT_EQ(line.passed(nth(kStart, 6)), 3U);
}

// Time in which the line was idle is not credited to the next characters.
TEST(PacedQueueTest, IdleTimeIsNotCredited) {
  for (const auto idle : {std::chrono::microseconds(1), std::chrono::microseconds(500),
                          std::chrono::microseconds(19'000), std::chrono::microseconds(25'000)}) {
    PacedQueue again;
    again.push("X", kStart);
    ASSERT_EQ(again.passed(nth(kStart, 1)), 1U);
    again.pop(1);
    const auto handedOver = nth(kStart, 1) + idle;
    again.push("FLAGS\r\n", handedOver);
    EXPECT_EQ(again.passed(nth(handedOver, 7) - std::chrono::nanoseconds(1)), 6U) << idle.count();
    EXPECT_EQ(again.passed(nth(handedOver, 7)), 7U) << idle.count();
  }
}

// A status query on a paced line: 7 characters there, 94 back, 101 character times.
TEST(PacedQueueTest, RepliesStartWhenTheQuestionHasPassed) {
  PacedQueue in;
  PacedQueue out;
  in.push("FLAGS\r\n", kStart);
  const auto asked = nth(kStart, 7);
  ASSERT_EQ(in.passed(asked), 7U);
  out.push(std::string(94, 'R'), asked);
  EXPECT_EQ(out.passed(nth(kStart, 101) - std::chrono::nanoseconds(1)), 93U);
  EXPECT_EQ(out.passed(nth(kStart, 101)), 94U);
  const std::chrono::duration<double, std::milli> exchange = nth(kStart, 101) - kStart;
  EXPECT_NEAR(exchange.count(), 105.2, 0.05);
}

TEST(PacedQueueTest, FrontPopAndClear) {
  PacedQueue line;
  line.push("ABC", kStart);
  line.push("DEF", kStart);
  EXPECT_EQ(line.size(), 6U);
  EXPECT_EQ(line.front(4), "ABCD");
  line.pop(2);
  EXPECT_EQ(line.front(10), "CDEF");
  EXPECT_EQ(line.frontPasses(), nth(kStart, 3));
  line.clear();
  EXPECT_TRUE(line.empty());
  line.push("G", kStart);  // a cleared line is free at once
  EXPECT_EQ(line.frontPasses(), nth(kStart, 1));
}

TEST(PacedQueueTest, RescheduleStartsWaitingCharactersAfresh) {
  PacedQueue line;
  line.push("ABCD", kStart);
  const auto later = kStart + std::chrono::seconds(10);
  line.reschedule(later);
  EXPECT_EQ(line.passed(later), 0U);
  EXPECT_EQ(line.passed(nth(later, 4)), 4U);
  line.push("E", later);
  EXPECT_EQ(line.passed(nth(later, 5) - std::chrono::nanoseconds(1)), 4U);
  EXPECT_EQ(line.passed(nth(later, 5)), 5U);
}

}  // namespace
}  // namespace ktsim
