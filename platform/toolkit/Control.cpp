/*
 * Holds a control's properties and routes every change through changed to its form's
 * controlChanged, so the binding hears of it. Caption, tooltip, tag, geometry, z-order and pointer
 * setters always notify; visible and enabled notify only on a real change. Positions nest:
 * formLeft and formTop add each containing picture box's offset and border.
 */
#include "platform/toolkit/Control.h"

#include "platform/toolkit/Form.h"

namespace vantorix {

Control::Control(Form& form, ControlKind kind, std::string name, std::optional<int> index)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index) {
  // The form is told of the control for its whole lifetime: here and again in the destructor.
  form_.registerControl(*this);
}

Control::~Control() {
  form_.unregisterControl(*this);
}

bool Control::hasCaption() const {
  switch (kind_) {
    case ControlKind::Label:
    case ControlKind::CheckBox:
    case ControlKind::CommandButton:
    case ControlKind::Menu:
      return true;
    default:
      return false;
  }
}

bool Control::hasToolTip() const {
  return isPlaced();
}

bool Control::isPlaced() const {
  return kind_ != ControlKind::Timer && kind_ != ControlKind::Menu;
}

void Control::setCaption(std::string caption) {
  caption_ = std::move(caption);
  changed(Prop::Caption);
}

void Control::setToolTip(std::string toolTip) {
  toolTip_ = std::move(toolTip);
  changed(Prop::ToolTip);
}

void Control::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  changed(Prop::Visible);
}

void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  changed(Prop::Enabled);
}

void Control::move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  changed(Prop::Geometry);
}

void Control::setTag(std::string tag) {
  tag_ = std::move(tag);
  changed(Prop::Tag);
}

bool Control::contains(int x, int y) const {
  // Half-open: left 0 and width 150 cover x 0..149.
  return x >= left_ && y >= top_ && x < left_ + width_ && y < top_ + height_;
}

int Control::formLeft() const {
  // Example: a control at left 60 inside a box at form left 300 sits at 300 + 30 + 60 = 390.
  return container_ ? container_->formLeft() + kPictureBoxBorder + left_ : left_;
}

int Control::formTop() const {
  return container_ ? container_->formTop() + kPictureBoxBorder + top_ : top_;
}

bool Control::containsFormPoint(int x, int y) const {
  const int left = formLeft();
  const int top = formTop();
  if (x < left || y < top || x >= left + width_ || y >= top + height_) return false;
  if (!container_) return true;
  // A picture box shows its contents only inside its border.
  const int inLeft = container_->formLeft() + kPictureBoxBorder;
  const int inTop = container_->formTop() + kPictureBoxBorder;
  // The inside loses one border on each side, so a box 600 wide shows 540 twips.
  return x >= inLeft && y >= inTop && x < inLeft + container_->width() - 2 * kPictureBoxBorder &&
         y < inTop + container_->height() - 2 * kPictureBoxBorder;
}

void Control::bringToFront() {
  // The form reorders first, then the binding is told.
  form_.raiseControl(*this);
  changed(Prop::ZOrder);
}

void Control::setMousePointer(MousePointer pointer) {
  mousePointer_ = pointer;
  changed(Prop::Cursor);
}

void Control::changed(Prop what) {
  form_.controlChanged(*this, what);
}

}  // namespace vantorix
