#pragma once

#include "platform/toolkit/Control.h"

namespace vantorix {

// A picture on the form; picture names a resource the binding knows. The
// picture is drawn from the control's top left and may be larger than it.
class Image : public Control {
 public:
  Image(Form& form, std::string name, std::string picture)
      : Control(form, ControlKind::Image, std::move(name)), picture_(std::move(picture)) {}

  const std::string& picture() const { return picture_; }
  void setPicture(std::string picture) {
    picture_ = std::move(picture);
    changed(Prop::Picture);
  }

 private:
  std::string picture_;
};

// A sunken frame that holds other controls (see Control::setContainer) and
// shows them only inside its border.
class PictureBox : public Control {
 public:
  PictureBox(Form& form, std::string name)
      : Control(form, ControlKind::PictureBox, std::move(name)) {}
};

}  // namespace vantorix
