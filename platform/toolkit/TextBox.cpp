/*
 * Holds a text field's text, caret and length limit. Program assignments always go through, while
 * user edits over the limit are refused; lengths and caret positions count UTF-8 characters, not
 * bytes.
 */
#include "platform/toolkit/TextBox.h"

#include "platform/text/Utf8.h"

namespace vantorix {

TextBox::TextBox(Form& form, std::string name, std::string text, int maxLength)
    : Control(form, ControlKind::TextBox, std::move(name)),
      text_(std::move(text)),
      maxLength_(maxLength) {}

void TextBox::setText(std::string text) {
  text_ = std::move(text);
  // Replacing the text puts the caret at the start, as the native field does.
  selStart_ = 0;
  changed(Prop::Text);
  if (onChange) onChange();
}

void TextBox::setSelStart(int position) {
  const int length = static_cast<int>(utf8::length(text_));
  // Clamps the caret into 0..length: -3 gives 0, and 10 in a 4-character text gives 4.
  selStart_ = position < 0 ? 0 : (position > length ? length : position);
  changed(Prop::SelStart);
}

bool TextBox::userEdit(std::string text) {
  if (maxLength_ > 0 && utf8::length(text) > static_cast<std::size_t>(maxLength_)) return false;
  const int caret = static_cast<int>(utf8::length(text));
  setText(std::move(text));
  // setText reset the caret to 0; unless onChange moved it, the caret goes after the last
  // character.
  if (selStart_ == 0) setSelStart(caret);
  return true;
}

}  // namespace vantorix
