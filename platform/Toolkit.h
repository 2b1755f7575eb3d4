#pragma once

#include <memory>

#include "platform/EventLoop.h"
#include "platform/toolkit/FormView.h"

namespace vantorix {

class Form;
class Menu;

// The window toolkit under the program's own windows.
class Toolkit {
 public:
  virtual ~Toolkit() = default;

  virtual EventLoop& loop() = 0;
  virtual std::unique_ptr<FormView> createView(Form& form) = 0;
  virtual void beep() = 0;
  // Shows the menu's visible entries at the pointer and returns once the menu
  // has closed and the chosen entry's handler has run.
  virtual void popupMenu(Form& owner, Menu& menu) = 0;
};

}  // namespace vantorix
