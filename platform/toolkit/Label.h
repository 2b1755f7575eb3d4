#pragma once

#include "platform/toolkit/Control.h"

namespace vantorix {

struct Font {
  std::string name = "MS Sans Serif";
  int points = 8;
  bool bold = false;
};

class Label : public Control {
 public:
  Label(Form& form, std::string name, std::string caption);

  // An auto-sized label follows its caption's extent; the binding may report
  // the exact size it measured through move().
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool autoSize);
  const Font& font() const { return font_; }
  void setFont(Font font);
  bool centred = false;

 private:
  void fitToCaption();

  bool autoSize_ = false;
  Font font_;
};

}  // namespace vantorix
