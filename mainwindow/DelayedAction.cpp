/*
 * Keeps one loop timer per action. request starts it, keeping or restarting a running one by
 * Timing, and the timer's callback runs the action once.
 */
#include "mainwindow/DelayedAction.h"

#include <utility>

namespace vantorix {

DelayedAction::DelayedAction(EventLoop& loop, int delayMs, Timing timing,
                             std::function<void()> action)
    : loop_(loop), delayMs_(delayMs), timing_(timing), action_(std::move(action)) {}

DelayedAction::~DelayedAction() {
  cancel();
}

void DelayedAction::request() {
  if (timer_) {
    if (timing_ == Timing::FromFirstRequest) return;
    cancel();
  }
  timer_ = loop_.startTimer(delayMs_, [this] { runNowIfPending(); });
}

void DelayedAction::runNowIfPending() {
  if (!timer_) return;
  // Clearing the timer first lets the action request again.
  cancel();
  action_();
}

void DelayedAction::cancel() {
  if (!timer_) return;
  loop_.stopTimer(*timer_);
  timer_.reset();
}

}  // namespace vantorix
