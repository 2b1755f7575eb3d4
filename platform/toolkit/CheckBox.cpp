/*
 * Keeps a check box's value and reports each real change to the binding and then to onClick.
 */
#include "platform/toolkit/CheckBox.h"

namespace vantorix {

CheckBox::CheckBox(Form& form, std::string name, std::string caption, int value)
    : Control(form, ControlKind::CheckBox, std::move(name)), value_(value) {
  setCaption(std::move(caption));
}

void CheckBox::setValue(int value) {
  if (value == value_) return;
  value_ = value;
  changed(Prop::Value);
  if (onClick) onClick();
}

}  // namespace vantorix
