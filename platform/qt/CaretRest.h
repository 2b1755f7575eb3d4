#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

namespace vantorix::qt {

// Stops the text caret blinking once nobody has typed or clicked in the
// program for a while, and starts it again at the next key, click or focus
// change. The caret stays drawn meanwhile. A blinking caret in a settings
// window left open is a repaint twice a second for as long as the program
// runs; nobody misses the blinking of a field they stopped typing into.
// Needs a running QApplication; one at a time.
class CaretRest final : public QObject {
 public:
  explicit CaretRest(std::chrono::milliseconds after = std::chrono::seconds(10));
  ~CaretRest() override;
  CaretRest(const CaretRest&) = delete;
  CaretRest& operator=(const CaretRest&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void wake();
  void rest();

  QTimer timer_;
  int flashTime_;
  bool resting_ = false;
};

}  // namespace vantorix::qt
