#pragma once

namespace vantorix {

class Quellar;

// Append the lines of the file at sKillFile / sDontFile to the list's view and
// lookup. A missing or unreadable file leaves the list as it was; a file that
// fails part-way gives the lines read before the failure.
void LoadKillList(Quellar& app);
void LoadDontList(Quellar& app);
void LoadLists(Quellar& app);

// Write each view to its file, replacing the old file only once the new one is
// whole. False when that list could not be saved; its old file is untouched.
bool SaveKillList(Quellar& app);
bool SaveDontList(Quellar& app);
void SaveLists(Quellar& app);

}  // namespace vantorix
