#pragma once

#include <cstdint>

#include "platform/toolkit/Control.h"

namespace vantorix {

struct Font {
  std::string name = "MS Sans Serif";
  int points = 8;
  bool bold = false;
  bool underline = false;
  // Hundredths of a point beyond points: 8.25 points is 8 and 25.
  int hundredths = 0;
};

// A colour as 0xRRGGBB.
using Colour = std::uint32_t;

class Label : public Control {
 public:
  Label(Form& form, std::string name, std::string caption, std::optional<int> index = std::nullopt);

  // An auto-sized label follows its caption's extent; the binding may report
  // the exact size it measured through move().
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool autoSize);
  const Font& font() const { return font_; }
  void setFont(Font font);
  bool centred = false;

  // Unset: the desktop's text colour.
  std::optional<Colour> foreColor() const { return foreColor_; }
  void setForeColor(Colour colour);

  void clicked() override {
    if (onClick) onClick();
  }
  std::function<void()> onClick;

 private:
  void fitToCaption();

  bool autoSize_ = false;
  Font font_;
  std::optional<Colour> foreColor_;
};

}  // namespace vantorix
