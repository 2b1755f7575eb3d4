#pragma once

namespace vantorix {

class Quellar;

// The browser title text takes effect when the user commits it: Enter, leaving
// the field, or a pause in typing. What is typed on the way (an empty text, a
// lone "-") never reaches the survey.
void txtTitre_Change(Quellar& app);
void txtTitre_KeyPress(Quellar& app, int KeyAscii);
void txtTitre_LostFocus(Quellar& app);

// Makes the field's text the one the survey looks for, now.
void commitBrowserText(Quellar& app);

}  // namespace vantorix
