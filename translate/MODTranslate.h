#pragma once

#include <string>

namespace vantorix {

class Form;
class Engine;

// Replaces the form's caption, captions and tooltips from the language file.
// Language files are not read yet: for now the built-in texts stay.
void Translate(Engine& app, Form& form, const std::string& languageFile);

}  // namespace vantorix
