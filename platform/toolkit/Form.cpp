#include "platform/toolkit/Form.h"

#include <algorithm>

#include "platform/Toolkit.h"
#include "platform/toolkit/Timer.h"

namespace vantorix {

Form::Form(Toolkit& toolkit, std::string name) : toolkit_(toolkit), name_(std::move(name)) {}

// Derived forms' controls are gone by now; the view only forgets them.
Form::~Form() = default;

void Form::load() {
  if (loaded_) return;
  loaded_ = true;
  view_ = toolkit_.createView(*this);
  syncTimers();
  if (onLoad) onLoad();
}

void Form::unload() {
  if (!loaded_) return;
  bool cancel = false;
  if (onUnload) onUnload(cancel);
  if (cancel) return;
  loaded_ = false;
  visible_ = false;
  syncTimers();
  view_.reset();
}

void Form::show() {
  load();
  if (!loaded_ || visible_) return;
  visible_ = true;
  formChanged(Prop::Visible);
}

void Form::hide() {
  if (!visible_) return;
  visible_ = false;
  formChanged(Prop::Visible);
}

void Form::setCaption(std::string caption) {
  caption_ = std::move(caption);
  formChanged(Prop::Caption);
}

void Form::move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  formChanged(Prop::Geometry);
}

void Form::setWindowState(int state) {
  if (state == windowState_) return;
  windowState_ = state;
  formChanged(Prop::WindowState);
  if (onResize) onResize();
}

void Form::activate() {
  formChanged(Prop::Focus);
}

void Form::setFocus(Control& control) {
  focused_ = &control;
  controlChanged(control, Prop::Focus);
}

void Form::mouseDownAt(const MouseEvent& event) {
  route(event, &Control::onMouseDown, onMouseDown);
}

void Form::mouseUpAt(const MouseEvent& event) {
  route(event, &Control::onMouseUp, onMouseUp);
}

void Form::route(const MouseEvent& event, MouseHandler Control::*controlHandler,
                 const MouseHandler& formHandler) {
  // Later controls lie above earlier ones.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control& control = **it;
    if (!control.isPlaced() || !control.visible() || !control.contains(event.x, event.y)) continue;
    const MouseHandler& handler = control.*controlHandler;
    if (handler) {
      handler(
          MouseEvent{event.button, event.shift, event.x - control.left(), event.y - control.top()});
    }
    return;
  }
  if (formHandler) formHandler(event);
}

void Form::registerControl(Control& control) {
  controls_.push_back(&control);
  if (view_) view_->controlAdded(control);
}

void Form::unregisterControl(Control& control) {
  if (focused_ == &control) focused_ = nullptr;
  controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
  if (view_) view_->controlRemoved(control);
}

void Form::controlChanged(Control& control, Prop what) {
  if (view_) view_->controlChanged(control, what);
}

void Form::formChanged(Prop what) {
  if (view_) view_->formChanged(what);
}

void Form::syncTimers() {
  for (Control* control : controls_) {
    if (control->kind() == ControlKind::Timer) static_cast<Timer*>(control)->sync();
  }
}

}  // namespace vantorix
