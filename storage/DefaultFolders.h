#pragma once

#include <string>

#include "platform/AppInfo.h"
#include "platform/FileSystem.h"

namespace vantorix {

// The folders the default paths of the settings are formed in, each without
// a trailing "/" (empty for the root).
struct DefaultFolders {
  // Where the language files and the default shot sound are: the program's
  // read-only data folder (AppInfo::dataFolder).
  std::string dataFolder;
  // Where the list files are by default (defaultFilesFolder).
  std::string filesFolder;
};

// The per-user data folder <dataHome>/<title>, created when missing, wherever
// the program runs from: lists kept beside a build would go with the build
// folder. When it cannot be made (no home folder, a read-only home), the
// program folder, so that the lists still have a place. Call once at
// start-up, before the first-run values are written.
std::string defaultFilesFolder(AppInfo& appInfo, FileSystem& files);

DefaultFolders defaultFolders(AppInfo& appInfo, FileSystem& files);

}  // namespace vantorix
