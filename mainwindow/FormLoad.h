#pragma once

namespace vantorix {

class Quellar;

// The main window's load: tray icon, collapsed window, first survey, first
// run when the store is new, settings into variables and controls, lists,
// shot sound, window shown, language applied.
void Form_Load(Quellar& app);

}  // namespace vantorix
