#pragma once

#include <string>

#include "platform/AppInfo.h"
#include "platform/FileSystem.h"

namespace vantorix {

// The folders the default paths of the settings are formed in, each without
// a trailing "/" (empty for the root).
struct DefaultFolders {
  // Where the language files are looked for: the program folder.
  std::string programFolder;
  // Where the list files and the shot sound are by default (defaultFilesFolder).
  std::string filesFolder;
};

// The program folder when the user can create files in it (a program run from
// where it was built or unpacked). Otherwise, for an installed program, the
// per-user data folder <dataHome>/<title>, created when missing, so that the
// lists can always be saved; if it cannot be made, the program folder after
// all. Call once at start-up, before the first-run values are written.
std::string defaultFilesFolder(AppInfo& appInfo, FileSystem& files);

DefaultFolders defaultFolders(AppInfo& appInfo, FileSystem& files);

}  // namespace vantorix
