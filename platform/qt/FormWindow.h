#pragma once

#include <QEvent>
#include <QWidget>

#include "platform/toolkit/Form.h"

namespace vantorix::qt {

// The top-level widget of a form's view. It feeds the window's own mouse,
// close and state events to the model, and those of the interactive child
// widgets it filters. It holds the form only while the view lives: after an
// unload it is merely waiting to be deleted.
class FormWindow final : public QWidget {
 public:
  explicit FormWindow(Form& form) : form_(&form) { setMouseTracking(true); }
  void forget() { form_ = nullptr; }

  // The form's place as the model holds it (twips of the screen's pixels for
  // a window placed over other programs' windows, else of the toolkit's
  // scaled pixels), to and from the toolkit's scaled pixels.
  QPoint placeOf(const Form& form) const;
  void reportPlace(QPoint place);

  // Presses and releases on a child widget reach the model too; the widget
  // still handles them itself.
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // at: the pointer in this window's client coordinates.
  void deliver(QEvent::Type type, const QMouseEvent& mouse, QPoint at);
  QPoint ownPoint(const QMouseEvent& mouse);
  void followPointer(QPoint at);

  Form* form_;
};

}  // namespace vantorix::qt
