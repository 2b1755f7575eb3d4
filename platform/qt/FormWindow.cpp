#include "platform/qt/FormWindow.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QToolTip>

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

int modelButtons(Qt::MouseButtons buttons) {
  return (buttons & Qt::LeftButton ? kLeftButton : 0) |
         (buttons & Qt::RightButton ? kRightButton : 0) |
         (buttons & Qt::MiddleButton ? kMiddleButton : 0);
}

int modelShift(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (form_ && qobject_cast<QWidget*>(watched) &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
       type == QEvent::MouseMove)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    deliver(type, *mouse, mapFromGlobal(mouse->globalPosition().toPoint()));
  }
  return false;
}

bool FormWindow::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip || !form_) return QWidget::event(event);
  // Labels and pictures let the mouse through to this window, so that clicks
  // reach the model: their tooltips are shown from here.
  const auto* help = static_cast<QHelpEvent*>(event);
  const Control* under =
      form_->controlAt(help->pos().x() * kTwipsPerPixel, help->pos().y() * kTwipsPerPixel);
  if (under && !under->toolTip().empty()) {
    QToolTip::showText(help->globalPos(), QString::fromStdString(under->toolTip()), this);
  } else {
    QToolTip::hideText();
    event->ignore();
  }
  return true;
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
  deliver(QEvent::MouseButtonPress, *event, ownPoint(*event));
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
  deliver(QEvent::MouseButtonRelease, *event, ownPoint(*event));
}

void FormWindow::mouseMoveEvent(QMouseEvent* event) {
  deliver(QEvent::MouseMove, *event, ownPoint(*event));
}

QPoint FormWindow::ownPoint(const QMouseEvent& mouse) {
  if (!form_ || form_->style.titleBar) return mouse.position().toPoint();
  // A window without a title bar is moved by its own handlers, and the
  // desktop moves it later than they ask: the point is taken from the
  // screen and the place the model holds, which the handlers keep up to
  // date. At a press the server's own figures correct that place.
  const QPoint global = mouse.globalPosition().toPoint();
  if (mouse.type() == QEvent::MouseButtonPress) reportPlace(global - mouse.position().toPoint());
  return global - placeOf(*form_);
}

QPoint FormWindow::placeOf(const Form& form) const {
  const QPoint place(form.left() / kTwipsPerPixel, form.top() / kTwipsPerPixel);
  if (!form.style.placedInScreenPixels) return place;
  const qreal scale = devicePixelRatioF();
  return QPoint(qRound(place.x() / scale), qRound(place.y() / scale));
}

void FormWindow::reportPlace(QPoint place) {
  if (!form_) return;
  if (form_->style.placedInScreenPixels) {
    const qreal scale = devicePixelRatioF();
    place = QPoint(qRound(place.x() * scale), qRound(place.y() * scale));
  }
  form_->placedAt(place.x() * kTwipsPerPixel, place.y() * kTwipsPerPixel);
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // The desktop centres a window without a title bar and its handlers move
  // it relative to where it stands: the model must know the place. (A
  // titled window's place includes a frame the model does not hold.)
  if (form_ && !form_->style.titleBar) reportPlace(pos());
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // Unloading decides; it drops the view, which deletes this window later.
  event->ignore();
  if (form_) form_->unload();
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (form_ && event->type() == QEvent::ActivationChange && isActiveWindow()) {
    form_->activated();
    return;
  }
  if (form_ && event->type() == QEvent::WindowStateChange) {
    form_->setWindowState(isMinimized() ? kWindowMinimized
                                        : (isMaximized() ? kWindowMaximized : kWindowNormal));
  }
}

void FormWindow::paintEvent(QPaintEvent*) {
  if (!form_) return;
  QPainter painter(this);
  if (!form_->picture.empty()) painter.drawImage(0, 0, artwork(form_->picture));
  if (form_->style.dialogFrame && !form_->style.titleBar) {
    const QRect edge = rect().adjusted(0, 0, -1, -1);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
  }
}

void FormWindow::deliver(QEvent::Type type, const QMouseEvent& mouse, QPoint at) {
  if (!form_) return;
  const int button =
      type == QEvent::MouseMove ? modelButtons(mouse.buttons()) : modelButton(mouse.button());
  const MouseEvent event{button, modelShift(mouse.modifiers()), at.x() * kTwipsPerPixel,
                         at.y() * kTwipsPerPixel};
  // The handler may unload the form and with it this window's view.
  if (type == QEvent::MouseButtonPress) {
    form_->mouseDownAt(event);
  } else if (type == QEvent::MouseButtonRelease) {
    form_->mouseUpAt(event);
  } else {
    form_->mouseMoveAt(event);
    if (form_) followPointer(at);
  }
}

void FormWindow::followPointer(QPoint at) {
  // The labels let the mouse through to this window, so the pointer's shape
  // over them is set here.
  const Control* under = form_->controlAt(at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
  if (under && under->mousePointer() == MousePointer::Hand) {
    setCursor(handCursor());
  } else {
    unsetCursor();
  }
}

}  // namespace vantorix::qt
