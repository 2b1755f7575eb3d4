/*
 * A button with a caption that holds no state of its own; click only forwards to onClick when a
 * handler is set.
 */
#pragma once

#include "platform/toolkit/Control.h"

namespace vantorix {

class CommandButton : public Control {
 public:
  CommandButton(Form& form, std::string name, std::string caption)
      : Control(form, ControlKind::CommandButton, std::move(name)) {
    setCaption(std::move(caption));
  }

  void click() {
    if (onClick) onClick();
  }

  std::function<void()> onClick;
};

}  // namespace vantorix
