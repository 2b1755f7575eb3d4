#include "about/AboutWindow.h"

namespace vantorix {

void ShowAboutModal(Quellar&) {}

}  // namespace vantorix
