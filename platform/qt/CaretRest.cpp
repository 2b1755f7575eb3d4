#include "platform/qt/CaretRest.h"

#include <QApplication>
#include <QEvent>

namespace vantorix::qt {

CaretRest::CaretRest(std::chrono::milliseconds after)
    : flashTime_(QApplication::cursorFlashTime()) {
  timer_.setSingleShot(true);
  timer_.setInterval(after);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { rest(); });
  QCoreApplication::instance()->installEventFilter(this);
  timer_.start();
}

CaretRest::~CaretRest() {
  if (resting_) QApplication::setCursorFlashTime(flashTime_);
}

bool CaretRest::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
    case QEvent::InputMethod:
      wake();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void CaretRest::wake() {
  // Every event passes here: only restart the timer, which is cheap.
  if (resting_) {
    resting_ = false;
    QApplication::setCursorFlashTime(flashTime_);
  }
  timer_.start();
}

void CaretRest::rest() {
  resting_ = true;
  // A flash time of 0 leaves the caret drawn and starts no blink timer.
  QApplication::setCursorFlashTime(0);
}

}  // namespace vantorix::qt
