#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/EventLoop.h"

namespace vantorix::qt {

// The event loop of the running QApplication.
class QtEventLoop final : public EventLoop {
 public:
  QtEventLoop();
  ~QtEventLoop() override;

  TimerId startTimer(int intervalMs, std::function<void()> tick) override;
  void stopTimer(TimerId id) override;
  void post(std::function<void()> task) override;
  void runUntil(const std::function<bool()>& done) override;
  void doEvents() override;
  void sleep(int ms) override;
  void quit() override;
  // Makes every loop return now: Qt's own (menus, dialogs, the main loop) and
  // the program's waits for a modal window of its own.
  void leaveEveryLoop();
  // True once leaveEveryLoop or quit has run: the program is on its way out.
  bool quitting() const { return quitting_; }

 private:
  QObject context_;
  TimerId nextId_ = 1;
  bool quitting_ = false;
  std::map<TimerId, QTimer*> timers_;
};

}  // namespace vantorix::qt
