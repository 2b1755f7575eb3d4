/*
 * Implements the program's EventLoop on the running QApplication. Timers are QTimers parented to a
 * private context object and kept in a map by id. Posted tasks are queued calls on that object.
 * Waits spin processEvents until a predicate holds or the quitting flag is set.
 */
#include "platform/qt/QtEventLoop.h"

#include <QCoreApplication>
#include <QThread>

namespace vantorix::qt {

QtEventLoop::QtEventLoop() = default;

QtEventLoop::~QtEventLoop() {
  for (auto& [id, timer] : timers_) delete timer;
}

EventLoop::TimerId QtEventLoop::startTimer(int intervalMs, std::function<void()> tick) {
  const TimerId id = nextId_++;
  // A non-positive interval still gets a fresh id but no timer, so stopping that id later finds
  // nothing and returns.
  if (intervalMs <= 0) return id;
  auto* timer = new QTimer(&context_);
  timer->setInterval(intervalMs);
  timer->setTimerType(Qt::CoarseTimer);
  QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
  timers_.emplace(id, timer);
  timer->start();
  return id;
}

void QtEventLoop::stopTimer(TimerId id) {
  const auto found = timers_.find(id);
  if (found == timers_.end()) return;
  found->second->stop();
  // The timer may be inside its own timeout right now.
  found->second->deleteLater();
  timers_.erase(found);
}

void QtEventLoop::post(std::function<void()> task) {
  QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
}

void QtEventLoop::runUntil(const std::function<bool()>& done) {
  // The quitting flag ends nested waits as well: after leaveEveryLoop or quit, each runUntil
  // returns at its next check.
  while (!done() && !quitting_) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

void QtEventLoop::doEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventLoop::sleep(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void QtEventLoop::leaveEveryLoop() {
  quitting_ = true;
  QCoreApplication::exit(0);
}

void QtEventLoop::quit() {
  quitting_ = true;
  // Queued on the context object, so the application quits only once control is back in the event
  // loop.
  QMetaObject::invokeMethod(
      &context_, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

}  // namespace vantorix::qt
