/*
 * Runs a form's life cycle, tells its view about changes, and routes mouse input to its controls.
 * load creates the view through the toolkit and starts the timers; unload, unless onUnload
 * cancels, stops them and drops the view. Setters store the value, then call formChanged or
 * controlChanged, which reach the view only while one exists. For mouse input, controlAt finds the
 * topmost placed visible control, captured_ keeps the press's receiver until the release, and
 * deliver passes the event on in the receiver's own coordinates.
 */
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
  // loaded_ is set before syncTimers because Timer::sync starts a timer only while its form
  // reports loaded.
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
  // loaded_ is cleared before syncTimers so that each timer's sync sees an unloaded form and
  // stops.
  loaded_ = false;
  visible_ = false;
  captured_.reset();
  syncTimers();
  view_.reset();
}

void Form::show() {
  load();
  // onLoad may have unloaded the form again, in which case nothing is shown.
  if (!loaded_ || visible_) return;
  visible_ = true;
  formChanged(Prop::Visible);
}

void Form::showModal() {
  if (visible_) {
    activate();
    return;
  }
  show();
  // The nested loop keeps serving events until this form is hidden or unloaded; show may leave it
  // hidden, and then there is no wait.
  if (visible_) toolkit_.loop().runUntil([this] { return !visible_ || !loaded_; });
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

void Form::activated() {
  if (onActivate) onActivate();
}

void Form::placedAt(int left, int top) {
  left_ = left;
  top_ = top;
}

void Form::setFocus(Control& control) {
  focused_ = &control;
  controlChanged(control, Prop::Focus);
}

void Form::mouseDownAt(const MouseEvent& event) {
  Control* receiver = controlAt(event.x, event.y);
  captured_ = receiver;
  deliver(receiver, event, &Control::onMouseDown, onMouseDown);
}

void Form::mouseUpAt(const MouseEvent& event) {
  // captured_ holds nullptr for a press on the form's own surface, so the release also goes to the
  // surface; controlAt is used only when no press was recorded.
  Control* receiver = captured_.value_or(controlAt(event.x, event.y));
  captured_.reset();
  deliver(receiver, event, &Control::onMouseUp, onMouseUp);
  // The handler may have unloaded the form or removed the control.
  if (receiver && event.button == kLeftButton && loaded_ &&
      std::find(controls_.begin(), controls_.end(), receiver) != controls_.end() &&
      receiver->visible() && receiver->containsFormPoint(event.x, event.y)) {
    receiver->clicked();
  }
}

void Form::mouseMoveAt(const MouseEvent& event) {
  // Moves follow the capture only while a button is held; with no button down they go to whatever
  // lies under the pointer.
  Control* receiver = event.button != 0 && captured_ ? *captured_ : controlAt(event.x, event.y);
  deliver(receiver, event, &Control::onMouseMove, onMouseMove);
}

Control* Form::controlAt(int x, int y) const {
  // Later controls lie above earlier ones; a control in a hidden box is hidden.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    Control& control = **it;
    if (!control.isPlaced() || !control.visible() || !control.containsFormPoint(x, y)) continue;
    if (control.container() && !control.container()->visible()) continue;
    return &control;
  }
  return nullptr;
}

void Form::deliver(Control* receiver, const MouseEvent& event,
                   MouseHandler Control::*controlHandler, const MouseHandler& formHandler) {
  if (!receiver) {
    if (formHandler) formHandler(event);
    return;
  }
  const MouseHandler& handler = receiver->*controlHandler;
  if (handler) {
    // Coordinates become relative to the control: a press at (500, 300) on a control whose form
    // position is (200, 100) arrives as (300, 200).
    handler(MouseEvent{event.button, event.shift, event.x - receiver->formLeft(),
                       event.y - receiver->formTop()});
  }
}

void Form::registerControl(Control& control) {
  controls_.push_back(&control);
  if (view_) view_->controlAdded(control);
}

void Form::unregisterControl(Control& control) {
  // Forgets the control as focus and capture holder so neither keeps a pointer to a control that
  // is leaving.
  if (focused_ == &control) focused_ = nullptr;
  if (captured_ == &control) captured_.reset();
  controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
  if (view_) view_->controlRemoved(control);
}

void Form::controlChanged(Control& control, Prop what) {
  if (view_) view_->controlChanged(control, what);
}

void Form::raiseControl(Control& control) {
  const auto found = std::find(controls_.begin(), controls_.end(), &control);
  // rotate moves the control to the end, the top of the stacking order that controlAt reads; for
  // example, raising a in [a, b, c] gives [b, c, a].
  if (found != controls_.end()) std::rotate(found, found + 1, controls_.end());
}

void Form::formChanged(Prop what) {
  if (view_) view_->formChanged(what);
}

void Form::syncTimers() {
  for (Control* control : controls_) {
    // The kind check is what makes the downcast valid.
    if (control->kind() == ControlKind::Timer) static_cast<Timer*>(control)->sync();
  }
}

}  // namespace vantorix
