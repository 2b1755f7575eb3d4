/*
 * Runs timers and posted tasks on a virtual millisecond count, with timers held in a std::map
 * keyed by id. advance and runUntil step time through fireNext, which picks the earliest due
 * timer, the lowest id on ties; doEvents and sleep handle overdue timers without stepping time;
 * each tick is followed by runPosted.
 */
#include "platform/sim/VirtualClock.h"

#include <memory>
#include <vector>

namespace vantorix::sim {

EventLoop::TimerId VirtualClock::startTimer(int intervalMs, std::function<void()> tick) {
  const TimerId id = nextId_++;
  // Zero or negative intervals take an id but register nothing, so they never fire.
  if (intervalMs > 0) timers_.emplace(id, Entry{intervalMs, now_ + intervalMs, std::move(tick)});
  return id;
}

void VirtualClock::stopTimer(TimerId id) {
  timers_.erase(id);
}

void VirtualClock::post(std::function<void()> task) {
  posted_.push_back(std::move(task));
}

void VirtualClock::doEvents() {
  runPosted();
  // Timers that fell due meanwhile (during a sleep) are pending events too:
  // each fires once.
  std::vector<TimerId> due;
  for (const auto& [id, entry] : timers_) {
    if (entry.due <= now_) due.push_back(id);
  }
  for (const TimerId id : due) {
    const auto found = timers_.find(id);
    // An earlier tick in this round may have stopped this timer.
    if (found == timers_.end() || found->second.due > now_) continue;
    found->second.due += found->second.interval;
    const std::function<void()> tick = found->second.tick;
    tick();
    runPosted();
  }
}

void VirtualClock::sleep(int ms) {
  if (ms <= 0) return;
  now_ += ms;
  slept_ += ms;
  // A blocked thread misses ticks; each overdue timer fires once afterwards.
  for (auto& [id, entry] : timers_) {
    // Example: a 100 ms timer due at 100 is due at 350 after sleep(350), fires once in doEvents,
    // then is due at 450.
    if (entry.due < now_) entry.due = now_;
  }
}

void VirtualClock::advance(std::int64_t ms) {
  const std::int64_t target = now_ + ms;
  runPosted();
  while (fireNext(target)) {
  }
  if (target > now_) now_ = target;
}

void VirtualClock::runUntil(const std::function<bool()>& done) {
  const std::int64_t limit = now_ + modalLimitMs;
  runPosted();
  while (!done() && !quitRequested_ && fireNext(limit)) {
  }
}

void VirtualClock::schedule(int delayMs, std::function<void()> action) {
  // The tick needs its own id, known only after startTimer returns, hence the shared slot.
  auto id = std::make_shared<TimerId>(0);
  *id = startTimer(delayMs, [this, id, action = std::move(action)] {
    stopTimer(*id);
    action();
  });
}

bool VirtualClock::fireNext(std::int64_t target) {
  auto next = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->second.due <= target && (next == timers_.end() || it->second.due < next->second.due))
      next = it;
  }
  if (next == timers_.end()) return false;
  // Time never runs backward: a timer already overdue fires at the current time.
  if (next->second.due > now_) now_ = next->second.due;
  next->second.due += next->second.interval;
  // The tick may stop this very timer; keep the callable alive meanwhile.
  const std::function<void()> tick = next->second.tick;
  tick();
  runPosted();
  return true;
}

void VirtualClock::runPosted() {
  while (!posted_.empty()) {
    auto task = std::move(posted_.front());
    posted_.pop_front();
    task();
  }
}

}  // namespace vantorix::sim
