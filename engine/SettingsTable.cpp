/*
 * Turns the settings table's entries into store calls. resolve fills a file name in with its
 * default folder: with dataFolder "D", fileInDataFolder("Shoot.wav") gives "D/Shoot.wav". The
 * read, save and first-run helpers all key the store by the application's current title, the
 * setting's section and its key.
 */
#include "engine/SettingsTable.h"

namespace vantorix {

std::string resolve(const SettingText& text, const DefaultFolders& folders) {
  switch (text.kind) {
    case SettingText::Kind::Absent:
      return {};
    case SettingText::Kind::Text:
      return std::string(text.text);
    case SettingText::Kind::FileInFilesFolder:
      return folders.filesFolder + "/" + std::string(text.text);
    case SettingText::Kind::FileInDataFolder:
      return folders.dataFolder + "/" + std::string(text.text);
  }
  // Reached only for a kind outside the enum, which then reads like Absent.
  return {};
}

std::string readSetting(SettingsStore& store, AppInfo& appInfo, const Setting& setting,
                        const DefaultFolders& folders) {
  return store.read(appInfo.title(), std::string(setting.section), std::string(setting.key),
                    resolve(setting.readDefault, folders));
}

bool writeSetting(SettingsStore& store, AppInfo& appInfo, const Setting& setting,
                  const std::string& value) {
  return store.write(appInfo.title(), std::string(setting.section), std::string(setting.key),
                     value);
}

bool writeFirstRunValue(SettingsStore& store, AppInfo& appInfo, const Setting& setting,
                        const DefaultFolders& folders) {
  // A setting without a first-run value, such as LNG, is skipped rather than written as "", so its
  // read default still applies later.
  if (setting.firstRun.kind == SettingText::Kind::Absent) return true;
  return writeSetting(store, appInfo, setting, resolve(setting.firstRun, folders));
}

}  // namespace vantorix
