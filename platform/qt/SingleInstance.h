#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

namespace vantorix::qt {

// One running program per user and X display. The first program owns the
// selection _VANTORIX_<uid> on the display through a window of its own; a
// later one finds the owner, asks it to come to the front and goes. The X
// server drops the selection when its owner's connection closes, so a
// program that was killed leaves nothing behind that could block the next.
// Needs the QApplication on the xcb platform; on any other platform every
// program counts as the first.
class SingleInstance final : public QAbstractNativeEventFilter {
 public:
  SingleInstance();
  ~SingleInstance() override;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // False when another program owns the display; it has been asked to come
  // to the front.
  bool first() const { return first_; }

  // Runs on the user-interface thread when a later program asks for the
  // running one.
  std::function<void()> onAnotherStart;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  bool first_ = true;
  std::uint32_t window_ = 0;  // ours while we own the selection
  std::uint32_t wakeAtom_ = 0;
};

}  // namespace vantorix::qt
