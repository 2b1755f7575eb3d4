#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>

#include "platform/EventLoop.h"

namespace vantorix::sim {

// An event loop on virtual time. Nothing happens until a test advances it;
// then timers fire in time order (ties in the order they were started), each
// followed by the tasks it posted.
class VirtualClock final : public EventLoop {
 public:
  TimerId startTimer(int intervalMs, std::function<void()> tick) override;
  void stopTimer(TimerId id) override;
  void post(std::function<void()> task) override;
  // Advances time from timer to timer until done() holds, and gives up
  // after modalLimitMs of virtual time: nothing but a test's own scheduled
  // input can end a modal window here.
  void runUntil(const std::function<bool()>& done) override;
  // Runs the posted tasks and, once each, the timers due by now.
  void doEvents() override;
  void sleep(int ms) override;
  void quit() override { quitRequested_ = true; }

  // Moves time forward by ms, firing every timer that falls due on the way.
  void advance(std::int64_t ms);
  std::int64_t now() const { return now_; }
  // Runs action once, delayMs from now, as a timer would: a test's input.
  void schedule(int delayMs, std::function<void()> action);
  std::int64_t modalLimitMs = 600'000;
  std::int64_t sleptMs() const { return slept_; }
  std::size_t activeTimers() const { return timers_.size(); }
  bool quitRequested() const { return quitRequested_; }

 private:
  struct Entry {
    int interval;
    std::int64_t due;
    std::function<void()> tick;
  };
  void runPosted();
  // Fires the earliest timer due at or before target; false when none is.
  bool fireNext(std::int64_t target);

  std::int64_t now_ = 0;
  std::int64_t slept_ = 0;
  bool quitRequested_ = false;
  TimerId nextId_ = 1;
  std::map<TimerId, Entry> timers_;
  std::deque<std::function<void()>> posted_;
};

}  // namespace vantorix::sim
