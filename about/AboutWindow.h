#pragma once

namespace vantorix {

class Engine;

// Shows the About window modally and returns once it has closed. The window
// itself is not built yet: for now it returns at once.
void ShowAboutModal(Engine& app);

}  // namespace vantorix
