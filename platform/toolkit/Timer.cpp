/*
 * Drives a timer control from the event loop's timer. sync starts the loop's timer when the form
 * is loaded, the timer is enabled and the interval is positive, and stops it otherwise; running_
 * holds the loop's id while it runs.
 */
#include "platform/toolkit/Timer.h"

#include "platform/Toolkit.h"
#include "platform/toolkit/Form.h"

namespace vantorix {

Timer::Timer(Form& form, std::string name, int intervalMs, bool enabled)
    : Control(form, ControlKind::Timer, std::move(name)), interval_(intervalMs) {
  Control::setEnabled(enabled);
}

Timer::~Timer() {
  stop();
}

void Timer::setInterval(int intervalMs) {
  interval_ = intervalMs;
  // Stops first so that sync starts again with the new interval.
  stop();
  sync();
}

void Timer::setEnabled(bool enabled) {
  Control::setEnabled(enabled);
  sync();
}

void Timer::sync() {
  const bool wanted = form().loaded() && enabled() && interval_ > 0;
  // A timer already running is left alone, so repeated syncs never start a second one.
  if (wanted && !running_) {
    running_ = form().toolkit().loop().startTimer(interval_, [this] {
      if (onTimer) onTimer();
    });
  } else if (!wanted) {
    stop();
  }
}

void Timer::stop() {
  if (!running_) return;
  form().toolkit().loop().stopTimer(*running_);
  running_.reset();
}

}  // namespace vantorix
