#pragma once

namespace vantorix {

class Quellar;

// Shows the About window modally and returns once it has closed. The window
// itself is not built yet: for now it returns at once.
void ShowAboutModal(Quellar& app);

}  // namespace vantorix
