#pragma once

namespace vantorix {

class Quellar;

// "Ouvrir une liste": the chosen file's lines replace the target list.
void MnuOpen_Click(Quellar& app);
// "Enregistrer sous ...": the target list goes to the chosen file, the other
// list to its own.
void mnuEnregistre_Click(Quellar& app);
// "Wav ...": chooses the shot sound and plays it.
void cmdWav_Click(Quellar& app);

}  // namespace vantorix
