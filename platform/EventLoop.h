#pragma once

#include <cstdint>
#include <functional>

namespace vantorix {

// The single user-interface thread's loop. Everything that waits or ticks goes
// through it so that a virtual clock can replay it exactly in tests.
class EventLoop {
 public:
  using TimerId = std::uint64_t;

  virtual ~EventLoop() = default;

  // Calls tick every intervalMs until stopTimer. An interval of 0 or less never
  // ticks. The callback may stop its own or any other timer.
  virtual TimerId startTimer(int intervalMs, std::function<void()> tick) = 0;
  virtual void stopTimer(TimerId id) = 0;

  // Runs task once the current handler has returned (or at the next doEvents).
  virtual void post(std::function<void()> task) = 0;

  // Runs timers and input until done() holds, checked after every event;
  // returns early when the program quits. For a modal window's caller.
  virtual void runUntil(const std::function<bool()>& done) = 0;

  // Lets the events pending now run once, then returns.
  virtual void doEvents() = 0;

  // Blocks the thread: no timer, no input runs meanwhile.
  virtual void sleep(int ms) = 0;

  // Ends the program's loop once the current handler has returned.
  virtual void quit() = 0;
};

}  // namespace vantorix
