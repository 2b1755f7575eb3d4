#pragma once

#include <array>
#include <string>
#include <string_view>

#include "mainwindow/DefaultFolders.h"
#include "platform/AppInfo.h"
#include "platform/SettingsStore.h"

namespace vantorix {

// A setting's text as the table knows it, before the folders are known.
struct SettingText {
  enum class Kind {
    Absent,               // no text: not written, or read without a default
    Text,                 // the text itself
    FileInFilesFolder,    // a file name in DefaultFolders::filesFolder
    FileInProgramFolder,  // a file name in DefaultFolders::programFolder
  };
  Kind kind = Kind::Absent;
  std::string_view text;
};

// One setting: where it lives, what the first-run step writes, and what an
// absent key reads as.
struct Setting {
  std::string_view section;
  std::string_view key;
  SettingText firstRun;     // Absent: the first-run step leaves the key absent
  SettingText readDefault;  // Absent: an absent key reads as ""
};

// Every setting of the program, in one place. The first-run step writes each
// firstRun value (INIT's "1" last, once the About window has closed); start-up
// reads each with its readDefault; shut-down writes WORK, WAV, HITS, KILLTXT,
// NOTMETXT, WAIT and LNG back. The band of VALUE is never written after the
// first run: edits to it last until the program ends.
namespace settings {

constexpr SettingText text(std::string_view value) {
  return {SettingText::Kind::Text, value};
}
constexpr SettingText fileInFilesFolder(std::string_view name) {
  return {SettingText::Kind::FileInFilesFolder, name};
}
constexpr SettingText fileInProgramFolder(std::string_view name) {
  return {SettingText::Kind::FileInProgramFolder, name};
}

// First-run marker: "0" or absent until the first run has finished.
inline constexpr Setting kInit{"CONST", "INIT", text("1"), text("0")};
// Monitoring switch, chkEnable's value: "1" on, "0" off.
inline constexpr Setting kWork{"CONST", "WORK", text("1"), text("1")};
// Countdown seconds before a marked pop-up is shot (nWait).
inline constexpr Setting kWait{"CONST", "WAIT", text("5"), {}};
// Windows shot so far (nHits).
inline constexpr Setting kHits{"CONST", "HITS", text("0"), text("0")};
// The judging band, pixels.
inline constexpr Setting kHmin{"VALUE", "Hmin", text("50"), {}};
inline constexpr Setting kHmax{"VALUE", "Hmax", text("400"), {}};
inline constexpr Setting kLmin{"VALUE", "Lmin", text("50"), {}};
inline constexpr Setting kLmax{"VALUE", "Lmax", text("650"), {}};
// Full paths of the shot sound and the two list files.
inline constexpr Setting kWav{"FILES", "WAV", fileInFilesFolder("Shoot.wav"), {}};
inline constexpr Setting kKillTxt{"FILES", "KILLTXT", fileInFilesFolder("Dadure.kil"), {}};
inline constexpr Setting kNotMeTxt{"FILES", "NOTMETXT", fileInFilesFolder("VezAr.nml"), {}};
// Full path of the language file; the language menu writes it at once.
inline constexpr Setting kLng{"FILES", "LNG", {}, fileInProgramFolder("Francais.lng")};

inline constexpr std::array<Setting, 12> kAll{kInit, kWork, kWait, kHits,    kHmin,     kHmax,
                                              kLmin, kLmax, kWav,  kKillTxt, kNotMeTxt, kLng};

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
