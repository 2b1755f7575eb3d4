#pragma once

namespace vantorix::qt {

// Draws every window with the one style the forms' twips were laid out for
// (Fusion), in the colours of the style the user chose (a dark one stays
// dark). Another style's wider check boxes and taller fields would run texts
// into each other. Needs the QApplication.
void useLayoutStyle();

}  // namespace vantorix::qt
