#pragma once

namespace vantorix {

class Quellar;

// The lists' context menu: a press picks the list it acts on, a right release
// opens it.
void lstKill_MouseDown(Quellar& app);
void lstDont_MouseDown(Quellar& app);
void lstKill_MouseUp(Quellar& app, int button);
void lstDont_MouseUp(Quellar& app, int button);
// Deletes the selected entry of the target list and its key.
void mnuSup_Click(Quellar& app);
// Empties the target list and its lookup once the user confirms.
void mnuEfface_Click(Quellar& app);

}  // namespace vantorix
