#pragma once

namespace vantorix {

class Engine;

// Builds the language menu from the language files of the program folder.
// Not built yet: for now the menu stays as designed.
void FillLangMenu(Engine& app);

}  // namespace vantorix
