/*
 * Checks the virtual clock that callbacks are scheduled on: firing order, cancellation by owner or
 * by id, and how far time moves. Nothing fires until runFor or runUntil advances the time, so the
 * tests are deterministic and need no real waiting.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace et {
namespace {

TEST(ClockTest, DelaysFireInTimeThenSequenceOrder) {
  Clock clock;
  Lifetime owner;
  std::vector<std::string> order;
  clock.delay(owner, 30, [&] { order.push_back("30a"); });
  clock.delay(owner, 10, [&] { order.push_back("10"); });
  clock.delay(owner, 30, [&] { order.push_back("30b"); });
  clock.delay(owner, 0, [&] {
    order.push_back("0");
    clock.delay(owner, 30, [&] { order.push_back("30c"); });  // due at 30 too, but later
  });
  clock.runFor(100);
  EXPECT_EQ(order, (std::vector<std::string>{"0", "10", "30a", "30b", "30c"}));
  EXPECT_DOUBLE_EQ(clock.now(), 100);
}

TEST(ClockTest, DestroyedOwnerCancelsItsDelaysAndTimers) {
  Clock clock;
  int fired = 0;
  {
    // Dies before the clock runs, so neither callback may fire. The surviving owner adds 100,
    // which keeps its effect distinct from a stray increment.
    Lifetime owner;
    clock.delay(owner, 10, [&] { ++fired; });
    clock.every(owner, 5, [&] { ++fired; });
  }
  Lifetime other;
  clock.delay(other, 10, [&] { fired += 100; });
  clock.runFor(50);
  EXPECT_EQ(fired, 100);
}

TEST(ClockTest, RepeatingTimerRunsUntilStoppedByHandleEvenFromInside) {
  Clock clock;
  Lifetime owner;
  int count = 0;
  // Captured by reference because every returns the id only after the callback is built; it is set
  // by the first firing at 1000 ms.
  TimerId id = 0;
  id = clock.every(owner, 1000, [&] {
    if (++count == 3) clock.cancel(id);
  });
  clock.runFor(10000);
  EXPECT_EQ(count, 3);
  EXPECT_FALSE(clock.pending(id));

  int other = 0;
  const TimerId t = clock.every(owner, 100, [&] { ++other; });
  // Firings at 100 and 200 fit into 250 ms, hence the count of 2.
  clock.runFor(250);
  clock.cancel(t);
  clock.runFor(1000);
  EXPECT_EQ(other, 2);
}

TEST(ClockTest, RunUntilStopsAsSoonAsThePredicateHolds) {
  Clock clock;
  Lifetime owner;
  bool done = false;
  clock.delay(owner, 40, [&] { done = true; });
  clock.delay(owner, 60, [&] { FAIL() << "ran past the predicate"; });
  EXPECT_TRUE(clock.runUntil([&] { return done; }, 1000));
  EXPECT_DOUBLE_EQ(clock.now(), 40);
  // Starts at 40 and gives up after 10 ms, at 50, so the delay due at 60 never runs.
  EXPECT_FALSE(clock.runUntil([] { return false; }, 10));
  EXPECT_DOUBLE_EQ(clock.now(), 50);
}

TEST(ClockTest, TurnEndRunsAfterEveryEvent) {
  Clock clock;
  Lifetime owner;
  std::vector<std::string> order;
  clock.onTurnEnd([&] { order.push_back("end"); });
  clock.delay(owner, 1, [&] { order.push_back("a"); });
  clock.post([&] { order.push_back("input"); });
  clock.runFor(5);
  EXPECT_EQ(order, (std::vector<std::string>{"input", "end", "a", "end"}));
}

}  // namespace
}  // namespace et
