#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

namespace vantorix::qt {

// One running program per user and X display. The first program owns the
// selection _VANTORIX_<uid> on the display through a window of its own; a
// later one finds the owner, asks it to come to the front, waits for its
// answer and goes. The X server drops the selection when its owner's
// connection closes, so a program that was killed leaves nothing behind that
// could block the next. Needs the QApplication on the xcb platform; on any
// other platform every program counts as the first.
//
// The request is a _VANTORIX_WAKE client message to the owner's window, the
// asking program's window in its first word; the owner answers with the same
// message to that window once it has come forward.
class SingleInstance final : public QAbstractNativeEventFilter {
 public:
  enum class Outcome {
    First,        // this program owns the display now
    CameForward,  // the running program answered: it is at the front
    NoAnswer,     // something owns the selection but did not answer in time
  };

  // A later program waits at most answerWaitMs for the running one's answer.
  explicit SingleInstance(int answerWaitMs = kAnswerWaitMs);
  ~SingleInstance() override;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  static constexpr int kAnswerWaitMs = 5000;

  Outcome outcome() const { return outcome_; }
  // False when another program owns the display.
  bool first() const { return outcome_ == Outcome::First; }

  // Runs on the user-interface thread when a later program asks for the
  // running one.
  std::function<void()> onAnotherStart;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  Outcome outcome_ = Outcome::First;
  std::uint32_t window_ = 0;  // ours while we own the selection
  std::uint32_t wakeAtom_ = 0;
};

}  // namespace vantorix::qt
