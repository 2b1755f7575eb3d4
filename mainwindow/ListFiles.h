#pragma once

#include <string>

namespace vantorix {

class Engine;

// Append the lines of the file at sKillFile / sDontFile to the list's view and
// lookup. A missing file leaves the list as it was. A file that is there but
// could not be read whole (unreadable, or failing part-way) gives the lines
// read before the failure, is said once on stderr, and is never written over
// while the list keeps that path; so is a list whose loading a stop request
// cut short. A relative path is taken from the lists' default folder, as the
// default paths are.
void LoadKillList(Engine& app);
void LoadDontList(Engine& app);
void LoadLists(Engine& app);

enum class ListSave {
  Saved,
  NoFile,   // the list has no path: nothing to write
  Refused,  // the file did not load whole: writing would lose what was not read
  Failed,   // the file could not be written; the old one is untouched
};

// Write each view to its file, replacing the old file only once the new one is
// whole. A failure is said on stderr.
ListSave SaveKillList(Engine& app);
ListSave SaveDontList(Engine& app);
// Each list on its own: one that cannot be written does not stop the other.
// False when one of them failed.
bool SaveLists(Engine& app);

// The file a list path names: a relative path is taken from the lists' default
// folder.
std::string listFilePath(Engine& app, const std::string& path);

}  // namespace vantorix
