#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace vantorix::qt {

// Turns SIGTERM, SIGINT and SIGHUP (the end of the user's session, a service
// manager stopping the program, a terminal closing) into a call on the
// user-interface thread, so that the program shuts down as when it quits.
// One instance at a time.
class QuitSignals final {
 public:
  explicit QuitSignals(std::function<void()> onSignal);
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // False when the signals could not be hooked (the program then runs on
  // with the default actions).
  bool installed() const { return notifier_ != nullptr; }

  // True from a signal's arrival until the call it turns into has run: the
  // work in progress may stop early for it.
  static bool pending();

 private:
  std::function<void()> onSignal_;
  int fds_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace vantorix::qt
