#include "platform/qt/FormWindow.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/Artwork.h"
#include "platform/qt/QtFormView.h"

namespace vantorix::qt {
namespace {

int modelButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return kLeftButton;
    case Qt::RightButton:
      return kRightButton;
    case Qt::MiddleButton:
      return kMiddleButton;
    default:
      return 0;
  }
}

int modelShift(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (form_ && qobject_cast<QWidget*>(watched) &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    deliver(type, mapFromGlobal(mouse->globalPosition().toPoint()), *mouse);
  }
  return false;
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
  deliver(QEvent::MouseButtonPress, event->position().toPoint(), *event);
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
  deliver(QEvent::MouseButtonRelease, event->position().toPoint(), *event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // Unloading decides; it drops the view, which deletes this window later.
  event->ignore();
  if (form_) form_->unload();
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (form_ && event->type() == QEvent::WindowStateChange) {
    form_->setWindowState(isMinimized() ? kWindowMinimized
                                        : (isMaximized() ? kWindowMaximized : kWindowNormal));
  }
}

void FormWindow::paintEvent(QPaintEvent*) {
  if (!form_ || form_->picture.empty()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, artwork(form_->picture));
}

void FormWindow::deliver(QEvent::Type type, QPoint at, const QMouseEvent& mouse) {
  if (!form_) return;
  const MouseEvent event{modelButton(mouse.button()), modelShift(mouse.modifiers()),
                         at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel};
  // The handler may unload the form and with it this window's view.
  if (type == QEvent::MouseButtonPress) {
    form_->mouseDownAt(event);
  } else {
    form_->mouseUpAt(event);
  }
}

}  // namespace vantorix::qt
