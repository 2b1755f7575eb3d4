/*
 * Tests the Qt binding on the pieces an About window uses: an image placed inside a picture box,
 * mouse presses and moves, a close glyph set in the Marlett font, and a hand pointer over a link.
 * Form positions are in units of 15 per pixel, as 164 * 15 and the pixel checks below show. The
 * fixture loads and shows the form for each test and unloads it afterwards; `widget` and `window`
 * reach the Qt widgets through the form's QtFormView, and `send` delivers a synthetic mouse event
 * straight to the window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <vector>

#include "platform/qt/QtFormView.h"
#include "platform/qt/QtToolkit.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Label.h"

namespace vantorix::qt {
namespace {

// What the About window asks of the binding, on a small form of its own.
class Parts : public Form {
 public:
  explicit Parts(Toolkit& toolkit) : Form(toolkit, "Parts") {
    style.titleBar = false;
    move(0, 0, 3000, 3000);
    // In pixels the box spans x 10 to 174 and y 10 to 99.
    box.move(150, 150, 164 * 15, 89 * 15);
    strip.setContainer(box);
    // The strip sits inside the box, starting 85 pixels above its top.
    strip.move(0, -85 * 15, 160 * 15, 1275 * 15);
    cross.setFont(Font{"Marlett", 6, false, false, 75});
    cross.move(2700, 75, 165, 165);
    link.move(150, 2700, 900, 225);
    // Over the link the pointer becomes a hand, which the move test checks.
    link.setMousePointer(MousePointer::Hand);
  }
  PictureBox box{*this, "box"};
  Image strip{*this, "strip", "Animation"};
  Label cross{*this, "cross", "r"};
  Label link{*this, "link", "Tolvane"};
};

class AboutParts : public ::testing::Test {
 protected:
  AboutParts() {
    form.load();
    form.show();
  }
  ~AboutParts() override { form.unload(); }
  QWidget* widget(const Control& control) {
    return static_cast<QtFormView*>(form.view())->widgetFor(control);
  }
  QWidget* window() { return static_cast<QtFormView*>(form.view())->window(); }
  void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    // The event carries both the window-relative and the global position; `sendEvent` delivers it
    // before returning.
    QMouseEvent event(type, at, window()->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(window(), &event);
  }

  QtToolkit toolkit;
  Parts form{toolkit};
};

TEST_F(AboutParts, AnImageInAPictureBoxSitsInsideItsBorderAndShowsOnlyThere) {
  QWidget* strip = widget(form.strip);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->parentWidget(), widget(form.box));
  // The offset of 2 on each axis places the image inside the box's border; its y of -85 then
  // becomes 2 - 85.
  EXPECT_EQ(strip->geometry(), QRect(2, 2 - 85, 160, 1275));
  form.strip.setTop(-7 * 85 * 15);
  // Changing the top later moves the widget the same way: -7 * 85 pixels, plus the border of 2.
  EXPECT_EQ(strip->y(), 2 - 7 * 85);
  // The point of the form over the box's inside reaches the image; the
  // strip's part outside the box does not.
  EXPECT_EQ(form.controlAt(15 * 20, 15 * 20), &form.strip);
  // Pixel 20,120 lies below the box bottom at 99; the strip reaches there, at y from -593 to 682
  // inside the box, but is cut off by the box.
  EXPECT_EQ(form.controlAt(15 * 20, 15 * 120), nullptr);
}

TEST_F(AboutParts, MovesCarryTheHeldButtonsAndGoToWhoTookThePress) {
  std::vector<MouseEvent> moves;
  form.onMouseDown = [](const MouseEvent&) {};
  form.onMouseMove = [&](const MouseEvent& e) { moves.push_back(e); };
  // Pixel 190,100 is right of the box and above the link, so the press lands on the form itself.
  send(QEvent::MouseButtonPress, QPoint(190, 100), Qt::LeftButton, Qt::LeftButton);
  // Over the link now, the button still held: the form took the press.
  send(QEvent::MouseMove, QPoint(20, 185), Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, QPoint(20, 185), Qt::LeftButton, Qt::NoButton);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].button, kLeftButton);
  // The form reports the move in form units: 20 pixels gives 300.
  EXPECT_EQ(moves[0].x, 20 * 15);
  EXPECT_EQ(moves[0].y, 185 * 15);
  // Without a button, a move over the link shows the hand.
  send(QEvent::MouseMove, QPoint(20, 185), Qt::NoButton, Qt::NoButton);
  EXPECT_NE(window()->cursor().shape(), Qt::ArrowCursor);
  // 100 pixels is right of the link's end at 70, so the arrow comes back.
  send(QEvent::MouseMove, QPoint(100, 185), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(window()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(AboutParts, TheCloseGlyphIsDrawnWithoutItsFont) {
  const QImage drawn = widget(form.cross)->grab().toImage();
  int dark = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    // A pixel counts as dark when its gray value is below 64; the bounds require a visible mark
    // without a filled block.
    for (int x = 0; x < drawn.width(); ++x) dark += qGray(drawn.pixel(x, y)) < 64 ? 1 : 0;
  }
  EXPECT_GT(dark, 20) << "a cross two pixels wide";
  EXPECT_LT(dark, drawn.width() * drawn.height() / 2);
}

TEST_F(AboutParts, ALeftReleaseOnTheControlThatTookThePressIsItsClick) {
  int clicks = 0;
  form.link.onClick = [&] { ++clicks; };
  QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(20, 185));
  // A right click is not a click.
  QTest::mouseClick(window(), Qt::RightButton, {}, QPoint(20, 185));
  send(QEvent::MouseButtonPress, QPoint(20, 185), Qt::LeftButton, Qt::LeftButton);
  // A press on the link followed by a release elsewhere is no click either, so the count stays at
  // 1.
  send(QEvent::MouseButtonRelease, QPoint(150, 100), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vantorix::qt
