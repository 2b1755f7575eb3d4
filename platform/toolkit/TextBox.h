#pragma once

#include "platform/toolkit/Control.h"

namespace vantorix {

class TextBox : public Control {
 public:
  TextBox(Form& form, std::string name, std::string text, int maxLength = 0);

  const std::string& text() const { return text_; }
  // Runs onChange on every assignment, also when the program sets the text.
  void setText(std::string text);
  // Characters a user may type; 0 is no limit. The program may set more.
  int maxLength() const { return maxLength_; }
  // Caret position, in characters from the start.
  int selStart() const { return selStart_; }
  void setSelStart(int position);

  // Input from a binding: what the user's edit made of the text. Refused (and
  // false) when it would exceed the length limit.
  bool userEdit(std::string text);

  // Input from a binding: a key typed in the field, as its character code (13
  // for Enter), and the field losing the keyboard focus.
  void userKeyPress(int keyAscii) {
    if (onKeyPress) onKeyPress(keyAscii);
  }
  void userLostFocus() {
    if (onLostFocus) onLostFocus();
  }

  std::function<void()> onChange;
  std::function<void(int keyAscii)> onKeyPress;
  std::function<void()> onLostFocus;

 private:
  std::string text_;
  int maxLength_;
  int selStart_ = 0;
};

}  // namespace vantorix
