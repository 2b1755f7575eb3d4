#pragma once

#include "platform/toolkit/Control.h"

namespace vantorix {

// Value 0 unchecked, 1 checked, 2 grey.
class CheckBox : public Control {
 public:
  CheckBox(Form& form, std::string name, std::string caption, int value = 0);

  int value() const { return value_; }
  // Runs onClick on every change of the value, also one made by the program.
  void setValue(int value);
  // Input from a binding: a click toggles between checked and unchecked.
  void userClick() { setValue(value_ == 1 ? 0 : 1); }

  std::function<void()> onClick;

 private:
  int value_;
};

}  // namespace vantorix
