/*
 * Checks where first-run paths point: defaultFolders picks a per-user data folder for the lists
 * and keeps shipped files, the sound and the language, in the program folder or its share folder,
 * and resolve turns a setting's template into a path. Simulated app info and files supply home,
 * program and share folders; the last test writes every first-run value through an INI store and
 * reads them back under the application's title.
 */
#include "storage/DefaultFolders.h"

#include <gtest/gtest.h>

#include "engine/SettingsTable.h"
#include "platform/sim/MemoryFileSystem.h"
#include "platform/sim/SimAppInfo.h"
#include "storage/IniSettingsStore.h"

namespace vantorix {
namespace {

class DefaultFoldersTest : public ::testing::Test {
 protected:
  sim::MemoryFileSystem files;
  sim::SimAppInfo app;
};

TEST_F(DefaultFoldersTest, ListsGoToTheUsersDataFolderEvenFromABuildFolder) {
  files.addFolder("/home/user/vantorix/build");
  app.folder = "/home/user/vantorix/build";

  // defaultFolders itself makes the data folder, which is why it exists right after.
  const DefaultFolders folders = defaultFolders(app, files);
  EXPECT_EQ(folders.filesFolder, "/home/user/.local/share/Vantorix");
  EXPECT_TRUE(files.folderExists("/home/user/.local/share/Vantorix"));
  EXPECT_EQ(resolve(settings::kKillTxt.firstRun, folders),
            "/home/user/.local/share/Vantorix/Dadure.kil");
  // What the program comes with stays where it was built.
  EXPECT_EQ(resolve(settings::kWav.firstRun, folders), "/home/user/vantorix/build/Shoot.wav");
}

TEST_F(DefaultFoldersTest, AnInstalledProgramReadsItsShareFolderAndKeepsListsInTheUsers) {
  files.addFolder("/opt/vantorix");
  files.makeReadOnlyFolder("/opt/vantorix");
  app.share = "/opt/share/vantorix";

  const DefaultFolders folders = defaultFolders(app, files);
  EXPECT_EQ(folders.filesFolder, "/home/user/.local/share/Vantorix");
  EXPECT_EQ(resolve(settings::kNotMeTxt.firstRun, folders),
            "/home/user/.local/share/Vantorix/VezAr.nml");
  EXPECT_EQ(resolve(settings::kWav.firstRun, folders), "/opt/share/vantorix/Shoot.wav");
  EXPECT_EQ(resolve(settings::kLng.readDefault, folders), "/opt/share/vantorix/Francais.lng");
}

TEST_F(DefaultFoldersTest, WhenNoDataFolderCanBeMadeTheProgramFolderStays) {
  files.makeReadOnlyFolder("/");
  // With the root read-only, and again with no data path at all, the program folder is kept.
  EXPECT_EQ(defaultFilesFolder(app, files), "/opt/vantorix");
  app.data = "";
  EXPECT_EQ(defaultFilesFolder(app, files), "/opt/vantorix");
}

TEST_F(DefaultFoldersTest, AProgramFolderAtTheRootJoinsTheSameWay) {
  app.folder = "";
  app.data = "";
  const DefaultFolders folders = defaultFolders(app, files);
  EXPECT_EQ(folders.filesFolder, "");
  // An empty program folder still joins with a slash, so resolved paths stay absolute.
  EXPECT_EQ(resolve(settings::kWav.firstRun, folders), "/Shoot.wav");
  EXPECT_EQ(resolve(settings::kLng.readDefault, folders), "/Francais.lng");
}

TEST_F(DefaultFoldersTest, FirstRunWritesEveryValueButTheLanguageAndStartUpReadsThemBack) {
  files.addFolder("/opt/vantorix");
  IniSettingsStore store(files, app.configHome());
  const DefaultFolders folders = defaultFolders(app, files);

  // A store with no keys reads as the table says.
  EXPECT_EQ(readSetting(store, app, settings::kInit, folders), "0");
  EXPECT_EQ(readSetting(store, app, settings::kWork, folders), "1");
  EXPECT_EQ(readSetting(store, app, settings::kHits, folders), "0");
  EXPECT_EQ(readSetting(store, app, settings::kWait, folders), "");
  EXPECT_EQ(readSetting(store, app, settings::kWav, folders), "");
  // Among these, only the language reads as a path, pointing into the program folder.
  EXPECT_EQ(readSetting(store, app, settings::kLng, folders), "/opt/vantorix/Francais.lng");

  // The expected file has no LNG key: the language is the one setting left unwritten.
  for (const Setting& setting : settings::kAll) {
    ASSERT_TRUE(writeFirstRunValue(store, app, setting, folders)) << setting.key;
  }
  EXPECT_EQ(files.file("/home/user/.config/Vantorix/Vantorix.ini"),
            "[FILES]\n"
            "WAV=/opt/vantorix/Shoot.wav\n"
            "KILLTXT=/home/user/.local/share/Vantorix/Dadure.kil\n"
            "NOTMETXT=/home/user/.local/share/Vantorix/VezAr.nml\n"
            "\n"
            "[CONST]\n"
            "WORK=1\n"
            "WAIT=5\n"
            "HITS=0\n"
            "INIT=1\n"
            "\n"
            "[VALUE]\n"
            "Hmin=50\n"
            "Hmax=400\n"
            "Lmin=50\n"
            "Lmax=650\n");

  // The application name is the title at each call.
  app.titleText = "Autre";
  // The new title's file does not exist yet, so the earlier WAIT is not seen.
  EXPECT_EQ(readSetting(store, app, settings::kWait, folders), "");
  // The write lands in a new folder and file named after the title, holding only this key.
  ASSERT_TRUE(writeSetting(store, app, settings::kWait, "3"));
  EXPECT_EQ(files.file("/home/user/.config/Autre/Autre.ini"), "[CONST]\nWAIT=3\n");
}

}  // namespace
}  // namespace vantorix
