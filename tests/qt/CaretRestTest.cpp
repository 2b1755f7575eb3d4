/*
 * Tests that a CaretRest, while it exists, stops a line edit's caret from blinking after a pause
 * of the given length, restarts the blinking at the next key, and restores the application's flash
 * time when it is destroyed. Paint events on the edit, counted by an event filter, stand for
 * blinks.
 */
#include "platform/qt/CaretRest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace vantorix::qt {
namespace {

using namespace std::chrono_literals;

// The filter only counts paints and returns false, so each paint still reaches the edit.
class PaintCount : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// Waits, up to a deadline, for a stretch of quiet as long as period; whether
// one came.
bool quietFor(const PaintCount& paints, int periodMs, int deadlineMs) {
  // With a 500 ms period and a 4000 ms deadline this tries up to 8 stretches, returning true at
  // the first one with no paint.
  for (int waited = 0; waited < deadlineMs; waited += periodMs) {
    const int before = paints.count;
    QTest::qWait(periodMs);
    if (paints.count == before) return true;
  }
  return false;
}

TEST(CaretRest, TheCaretStopsBlinkingAfterAPauseAndBlinksAgainAtTheNextKey) {
  const int usual = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(200);  // a repaint every 100 ms while it blinks
  {
    // The pause before the caret rests is one second.
    const CaretRest rest(1s);
    QWidget window;
    window.resize(200, 60);
    QLineEdit edit(&window);
    window.show();
    window.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    PaintCount paints;
    edit.installEventFilter(&paints);

    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count >= 3; }, 900)) << "it never blinked";
    // Once the one-second pause has passed, a full 500 ms should go by without a single repaint.
    ASSERT_TRUE(quietFor(paints, 500, 4000)) << "still blinking after the pause";
    const int resting = paints.count;
    QTest::qWait(600);
    EXPECT_EQ(paints.count, resting) << "blinking again with nobody typing";

    QTest::keyClick(&edit, Qt::Key_A);
    // Four repaints within 900 ms show the caret blinking again at about 100 ms per repaint.
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count >= resting + 4; }, 900))
        << "a key did not start it again";
  }
  // The rest has been destroyed by now, so the 200 ms set before it must be back.
  EXPECT_EQ(QApplication::cursorFlashTime(), 200) << "the flash time was not given back";
  QApplication::setCursorFlashTime(usual);
}

}  // namespace
}  // namespace vantorix::qt
