#pragma once

namespace vantorix {

class Quellar;

// Connects the main window's events to their handlers.
void bindMainWindow(Quellar& app);

}  // namespace vantorix
