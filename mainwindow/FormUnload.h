#pragma once

namespace vantorix {

class Quellar;

// The main window's unload: markers closed without a shot, window hidden,
// shot sound, lists and settings saved, tray icon removed, a two-second pause,
// then the program's loop ends.
void Form_Unload(Quellar& app);

}  // namespace vantorix
