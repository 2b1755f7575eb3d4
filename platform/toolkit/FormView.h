#pragma once

#include "platform/DesktopWindows.h"
#include "platform/toolkit/Control.h"

namespace vantorix {

// What renders a loaded form: a headless stand-in in tests, real widgets in
// the product. It holds no logic; user input goes back through the model.
class FormView {
 public:
  virtual ~FormView() = default;

  // The window's handle on the desktop; 0 when it has none.
  virtual WindowHandle handle() const = 0;
  virtual void formChanged(Prop what) = 0;
  virtual void controlChanged(Control& control, Prop what) = 0;
  virtual void controlAdded(Control& control) = 0;
  virtual void controlRemoved(Control& control) = 0;
};

}  // namespace vantorix
