#pragma once

#include <optional>

#include "platform/EventLoop.h"
#include "platform/toolkit/Control.h"

namespace vantorix {

// Ticks every interval while it is enabled and its form is loaded.
class Timer : public Control {
 public:
  Timer(Form& form, std::string name, int intervalMs, bool enabled = true);
  ~Timer() override;

  int interval() const { return interval_; }
  void setInterval(int intervalMs);
  void setEnabled(bool enabled);
  bool running() const { return running_.has_value(); }

  // Starts or stops the loop's timer to match the form and the properties.
  void sync();

  std::function<void()> onTimer;

 private:
  void stop();

  int interval_;
  std::optional<EventLoop::TimerId> running_;
};

}  // namespace vantorix
