#include "about/AboutWindow.h"

namespace vantorix {

void ShowAboutModal(Engine&) {}

}  // namespace vantorix
