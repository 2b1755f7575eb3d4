#pragma once

namespace vantorix {

class Quellar;

// The tray icon's events on the main window: a press brings a normal window
// to the front, a left release a visible one, a right release opens the tray
// menu, a double click brings the hidden window back.
void tiKil_MouseDown(Quellar& app, int Button);
void tiKil_MouseUp(Quellar& app, int Button);
void tiKil_DblClick(Quellar& app);

}  // namespace vantorix
