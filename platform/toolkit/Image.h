#pragma once

#include "platform/toolkit/Control.h"

namespace vantorix {

// A picture on the form; picture names a resource the binding knows.
class Image : public Control {
 public:
  Image(Form& form, std::string name, std::string picture)
      : Control(form, ControlKind::Image, std::move(name)), picture_(std::move(picture)) {}

  const std::string& picture() const { return picture_; }

 private:
  std::string picture_;
};

}  // namespace vantorix
