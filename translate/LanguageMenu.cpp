#include "translate/LanguageMenu.h"

namespace vantorix {

void FillLangMenu(Quellar&) {}

}  // namespace vantorix
