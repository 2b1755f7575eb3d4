#pragma once

#include <functional>
#include <optional>

#include "platform/EventLoop.h"

namespace vantorix {

// An action run once, some time after it was asked for, on the loop's timers.
class DelayedAction {
 public:
  enum class Timing {
    FromFirstRequest,  // requests while one is pending change nothing
    FromLastRequest,   // each request starts the delay again
  };

  DelayedAction(EventLoop& loop, int delayMs, Timing timing, std::function<void()> action);
  ~DelayedAction();
  DelayedAction(const DelayedAction&) = delete;
  DelayedAction& operator=(const DelayedAction&) = delete;

  void request();
  // Runs the action now when one is pending, and forgets the request.
  void runNowIfPending();
  void cancel();
  bool pending() const { return timer_.has_value(); }

 private:
  EventLoop& loop_;
  int delayMs_;
  Timing timing_;
  std::function<void()> action_;
  std::optional<EventLoop::TimerId> timer_;
};

}  // namespace vantorix
