#pragma once

namespace vantorix {

class Engine;

// Shows the About window modally, creating it on first use, and returns once
// it has closed; timers and the tray keep running meanwhile. When it is open
// already it is only brought to the front.
void ShowAboutModal(Engine& app);

}  // namespace vantorix
