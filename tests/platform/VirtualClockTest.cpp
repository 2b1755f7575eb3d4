/*
 * Tests the virtual clock used as a simulated event loop. `advance` moves time forward and fires
 * each timer as it comes due, `post` queues a task, and `sleep` moves time forward without firing
 * anything. The tests check firing order, timers stopped or started from inside a tick, and how a
 * timer that fell due during a sleep catches up.
 */
#include "platform/sim/VirtualClock.h"

#include <gtest/gtest.h>

#include <string>

namespace vantorix::sim {
namespace {

TEST(VirtualClock, FiresTimersInTimeOrderWithTiesInStartOrder) {
  VirtualClock clock;
  std::string log;
  clock.startTimer(1000, [&] { log += "a" + std::to_string(clock.now()) + " "; });
  clock.startTimer(500, [&] { log += "b" + std::to_string(clock.now()) + " "; });
  // An interval of 0 never fires.
  clock.startTimer(0, [&] { log += "never "; });
  clock.advance(2000);
  // At 1000 both timers are due; `a` was started first, so it runs first.
  EXPECT_EQ(log, "b500 a1000 b1000 b1500 a2000 b2000 ");
  EXPECT_EQ(clock.now(), 2000);
}

TEST(VirtualClock, ATickMayStopItselfAndPostedTasksRunAfterIt) {
  VirtualClock clock;
  std::string log;
  EventLoop::TimerId id = 0;
  id = clock.startTimer(1000, [&] {
    clock.post([&] { log += "posted "; });
    // Stopping its own timer inside the tick works, and the posted task runs only after the tick
    // returns.
    clock.stopTimer(id);
    log += "tick ";
  });
  clock.advance(5000);
  EXPECT_EQ(log, "tick posted ");
  EXPECT_EQ(clock.activeTimers(), 0u);
}

TEST(VirtualClock, ATimerStartedDuringAdvanceFiresWithinIt) {
  VirtualClock clock;
  int inner = 0;
  clock.startTimer(1000, [&] {
    // The guard starts the inner timer only at the 1000 tick and not again at 2000; starting at
    // 1000 it is due at 1300, 1600 and 1900, while 2200 falls past the end.
    if (clock.now() == 1000) clock.startTimer(300, [&] { ++inner; });
  });
  clock.advance(2000);
  EXPECT_EQ(inner, 3);  // 1300, 1600, 1900
}

TEST(VirtualClock, SleepBlocksTicksAndAnOverdueTimerFiresOnceAfter) {
  VirtualClock clock;
  int ticks = 0;
  clock.startTimer(1000, [&] { ++ticks; });
  clock.sleep(3500);
  EXPECT_EQ(ticks, 0);
  // The timer fell due three times during the sleep but fires only once; the next tick at 4500
  // comes after another 1000 ms.
  clock.advance(0);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(clock.sleptMs(), 3500);
  clock.advance(1000);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace vantorix::sim
