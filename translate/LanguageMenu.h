#pragma once

namespace vantorix {

class Engine;

// The language files of the program folder ("*.lng", in the file list's
// order) as the entries of MNlangueChoice, one each; with none, element 0
// keeps its "#". Call once, after the main window's first translation.
void FillLangMenu(Engine& app);

// Shows the language menu at the lower left corner of the button.
void cmdTranslate_Click(Engine& app);

// Switches to the file the entry names: sLngFile becomes the program folder,
// "/" and the entry's caption, is stored at once, and the main window is
// translated with it.
void MNlangueChoice_Click(Engine& app, int index);

// Tells how to make a new language file, then opens the current one in a
// text editor without waiting; with no editor at all, says so on stderr.
void MNlangueOther_Click(Engine& app);

}  // namespace vantorix
