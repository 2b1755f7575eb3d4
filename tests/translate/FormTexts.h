#pragma once

#include <map>
#include <string>

#include "platform/toolkit/Form.h"

namespace vantorix::test {

// Every text of a form a language file can name, keyed as the file names it:
// "Form.Caption", "name.Caption", "name(index).ToolTipText"...
inline std::map<std::string, std::string> formTexts(const Form& form) {
  std::map<std::string, std::string> texts{{"Form.Caption", form.caption()}};
  for (const Control* control : form.controls()) {
    std::string stem = control->name();
    if (control->index()) stem += "(" + std::to_string(*control->index()) + ")";
    if (control->hasCaption()) texts[stem + ".Caption"] = control->caption();
    if (control->hasToolTip()) texts[stem + ".ToolTipText"] = control->toolTip();
  }
  return texts;
}

}  // namespace vantorix::test
