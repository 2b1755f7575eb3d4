#include "translate/LanguageMenu.h"

namespace vantorix {

void FillLangMenu(Engine&) {}

}  // namespace vantorix
