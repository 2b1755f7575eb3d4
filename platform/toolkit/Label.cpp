#include "platform/toolkit/Label.h"

#include "platform/toolkit/Form.h"

namespace vantorix {

Label::Label(Form& form, std::string name, std::string caption, std::optional<int> index)
    : Control(form, ControlKind::Label, std::move(name), index) {
  setCaption(std::move(caption));
}

void Label::setAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  fitToCaption();
}

void Label::setFont(Font font) {
  font_ = std::move(font);
  changed(Prop::Font);
  fitToCaption();
}

void Label::setForeColor(Colour colour) {
  foreColor_ = colour;
  changed(Prop::ForeColor);
}

void Label::fitToCaption() {
  if (!autoSize_) return;
  // A headless estimate: about two thirds of the point size per character,
  // twice the point size high (20 twips to the point).
  const int chars = static_cast<int>(caption().size());
  move(left(), top(), chars * font_.points * 20 * 2 / 3, font_.points * 20 * 3 / 2);
}

}  // namespace vantorix
