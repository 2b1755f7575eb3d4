#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "platform/AppInfo.h"
#include "platform/SettingsStore.h"
#include "storage/DefaultFolders.h"

namespace vantorix {

// A setting's text as the table knows it, before the folders are known.
struct SettingText {
  enum class Kind {
    Absent,             // no text: not written, or read without a default
    Text,               // the text itself
    FileInFilesFolder,  // a file name in DefaultFolders::filesFolder
    FileInDataFolder,   // a file name in DefaultFolders::dataFolder
  };
  Kind kind = Kind::Absent;
  std::string_view text;
};

// One setting: where it lives, what the first-run step writes, what an absent
// key reads as, and the value the program saves back.
struct Setting {
  std::string_view section;
  std::string_view key;
  SettingText firstRun;     // Absent: the first-run step leaves the key absent
  SettingText readDefault;  // Absent: an absent key reads as ""
  // The value to store now; nullptr for a setting only the first run writes.
  std::string (*saved)(const Engine& app) = nullptr;
};

// Every setting of the program, in one place. The first-run step writes each
// firstRun value in the table's order (INIT's "1" last, once the About window
// has closed); start-up reads each with its readDefault; saving writes each
// saved value back. The band of VALUE is never written after the first run:
// edits to it last until the program ends.
namespace settings {

constexpr SettingText text(std::string_view value) {
  return {SettingText::Kind::Text, value};
}
constexpr SettingText fileInFilesFolder(std::string_view name) {
  return {SettingText::Kind::FileInFilesFolder, name};
}
constexpr SettingText fileInDataFolder(std::string_view name) {
  return {SettingText::Kind::FileInDataFolder, name};
}

// Full path of the shot sound; by default the one the program comes with.
inline constexpr Setting kWav{
    "FILES", "WAV", fileInDataFolder("Shoot.wav"), {}, [](const Engine& app) {
      return app.vars.sWavFile;
    }};
// Monitoring switch, chkEnable's value: "1" on, "0" off.
inline constexpr Setting kWork{"CONST", "WORK", text("1"), text("1"), [](const Engine& app) {
                                 return std::to_string(app.main.chkEnable.value());
                               }};
// Countdown seconds before a marked pop-up is shot (nWait).
inline constexpr Setting kWait{"CONST", "WAIT", text("5"), {}, [](const Engine& app) {
                                 return std::to_string(app.vars.nWait);
                               }};
// Windows shot so far (nHits).
inline constexpr Setting kHits{"CONST", "HITS", text("0"), text("0"),
                               [](const Engine& app) { return std::to_string(app.vars.nHits); }};
// The judging band, pixels.
inline constexpr Setting kHmin{"VALUE", "Hmin", text("50"), {}};
inline constexpr Setting kHmax{"VALUE", "Hmax", text("400"), {}};
inline constexpr Setting kLmin{"VALUE", "Lmin", text("50"), {}};
inline constexpr Setting kLmax{"VALUE", "Lmax", text("650"), {}};
// Full paths of the two list files.
inline constexpr Setting kKillTxt{
    "FILES", "KILLTXT", fileInFilesFolder("Dadure.kil"), {}, [](const Engine& app) {
      return app.vars.sKillFile;
    }};
inline constexpr Setting kNotMeTxt{
    "FILES", "NOTMETXT", fileInFilesFolder("VezAr.nml"), {}, [](const Engine& app) {
      return app.vars.sDontFile;
    }};
// Full path of the language file; the language menu writes it at once.
inline constexpr Setting kLng{
    "FILES", "LNG", {}, fileInDataFolder("Francais.lng"), [](const Engine& app) {
      return app.vars.sLngFile;
    }};
// First-run marker: "0" or absent until the first run has finished.
inline constexpr Setting kInit{"CONST", "INIT", text("1"), text("0")};

inline constexpr std::array<Setting, 12> kAll{kWav,  kWork, kWait,    kHits,     kHmin, kHmax,
                                              kLmin, kLmax, kKillTxt, kNotMeTxt, kLng,  kInit};

}  // namespace settings

// The text with the folders filled in: a file is its folder, "/" and its
// name; Absent gives "".
std::string resolve(const SettingText& text, const DefaultFolders& folders);

// The stored value, or the setting's read default; the application name is
// the application's title at this call.
std::string readSetting(SettingsStore& store, AppInfo& appInfo, const Setting& setting,
                        const DefaultFolders& folders);

// Creates or replaces the value; false when the store could not keep it.
bool writeSetting(SettingsStore& store, AppInfo& appInfo, const Setting& setting,
                  const std::string& value);

// Writes the setting's first-run value. A setting without one is left absent,
// and the answer is true.
bool writeFirstRunValue(SettingsStore& store, AppInfo& appInfo, const Setting& setting,
                        const DefaultFolders& folders);

}  // namespace vantorix
