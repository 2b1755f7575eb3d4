/*
 * Chooses where list files go by default and pairs it with the read-only data folder; each
 * defaultFolders call runs defaultFilesFolder, which may create folders.
 */
#include "storage/DefaultFolders.h"

namespace vantorix {

std::string defaultFilesFolder(AppInfo& appInfo, FileSystem& files) {
  const std::string programFolder = appInfo.programFolder();
  const std::string dataHome = appInfo.dataHome();
  const std::string title = appInfo.title();
  // A relative home, or an empty or slashed title, falls back to the program folder.
  if (!dataHome.starts_with('/') || title.empty() || title.find('/') != std::string::npos) {
    return programFolder;
  }
  const std::string dataFolder = dataHome + "/" + title;
  return files.createFolders(dataFolder) ? dataFolder : programFolder;
}

DefaultFolders defaultFolders(AppInfo& appInfo, FileSystem& files) {
  return DefaultFolders{appInfo.dataFolder(), defaultFilesFolder(appInfo, files)};
}

}  // namespace vantorix
