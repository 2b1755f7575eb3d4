#pragma once

namespace vantorix {

class Quellar;

// Builds the language menu from the language files of the program folder.
// Not built yet: for now the menu stays as designed.
void FillLangMenu(Quellar& app);

}  // namespace vantorix
