#include "mainwindow/FormLoad.h"

#include <string>
#include <utility>
#include <vector>

#include "about/FRMabout.h"
#include "engine/ShotEffects.h"
#include "storage/IniSettingsStore.h"
#include "tests/engine/EngineFixture.h"

namespace vantorix::test {
namespace {

// Records the order of the writes on their way to the real store.
class RecordingStore final : public SettingsStore {
 public:
  explicit RecordingStore(SettingsStore& inner) : inner_(inner) {}
  std::string read(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& defaultValue) override {
    return inner_.read(application, section, key, defaultValue);
  }
  bool write(const std::string& application, const std::string& section, const std::string& key,
             const std::string& value) override {
    writes.push_back(section + "/" + key + "=" + value);
    return inner_.write(application, section, key, value);
  }
  std::vector<std::string> writes;

 private:
  SettingsStore& inner_;
};

class StartUp : public EngineFixture {
 protected:
  // The fixture's own program stays out of the way; the program folder is
  // one the user can write to, as where it was built or unpacked.
  StartUp() {
    app.main.unload();
    files.addFolder(info.programFolder());
  }

  // A fresh run of the program on the same files and store. A person closes
  // the first run's About window once its introduction has played.
  std::unique_ptr<Quellar> restart() {
    auto next = std::make_unique<Quellar>(
        Services{desktop, sound, toolkit, files, recording, info, chooser});
    current_ = next.get();
    clock.schedule(kIntroDoneMs, [this, run = next.get()] {
      if (run == current_ && run->about && run->about->visible()) closeAbout(*run);
    });
    next->main.load();
    return next;
  }
  static void closeAbout(Quellar& run) {
    auto& about = static_cast<FRMabout&>(*run.about);
    const int x = about.LBLexit.left() + 15;
    const int y = about.LBLexit.top() + 15;
    about.mouseMoveAt({0, 0, x, y});
    about.mouseDownAt({kLeftButton, 0, x, y});
    about.mouseUpAt({kLeftButton, 0, x, y});
  }
  static constexpr int kIntroDoneMs = 5000;
  Quellar* current_ = nullptr;
  std::string stored(const std::string& section, const std::string& key) {
    return store.read("Vantorix", section, key, "<absent>");
  }

  IniSettingsStore store{files, info.configHome()};
  RecordingStore recording{store};
};

TEST_F(StartUp, FirstRunWritesEveryDefaultThenShowsThem) {
  auto run = restart();
  // The sound and the language come with the program; the lists are the
  // user's, kept in their data folder even for a program run from its build.
  const std::string folder = info.programFolder();
  const std::string lists = info.dataHome() + "/Vantorix";
  const std::vector<std::string> expected{"FILES/WAV=" + folder + "/Shoot.wav",
                                          "CONST/WORK=1",
                                          "CONST/WAIT=5",
                                          "CONST/HITS=0",
                                          "VALUE/Hmin=50",
                                          "VALUE/Hmax=400",
                                          "VALUE/Lmin=50",
                                          "VALUE/Lmax=650",
                                          "FILES/KILLTXT=" + lists + "/Dadure.kil",
                                          "FILES/NOTMETXT=" + lists + "/VezAr.nml",
                                          "CONST/INIT=1"};
  EXPECT_EQ(recording.writes, expected);
  EXPECT_EQ(stored("FILES", "LNG"), "<absent>");

  const frmQuellar& main = run->main;
  EXPECT_EQ(main.txtWait.text(), "5");
  EXPECT_EQ(main.txtHmin.text(), "50");
  EXPECT_EQ(main.txtHmax.text(), "400");
  EXPECT_EQ(main.txtLmin.text(), "50");
  EXPECT_EQ(main.txtLmax.text(), "650");
  EXPECT_EQ((std::vector<int>{run->vars.nWait, run->vars.nHmin, run->vars.nHmax, run->vars.nLmin,
                              run->vars.nLmax}),
            (std::vector<int>{5, 50, 400, 50, 650}));
  EXPECT_EQ(main.lblHits.caption(), "0 Hits");
  EXPECT_EQ(main.chkEnable.value(), 1);
  EXPECT_TRUE(main.mnuSurveil.checked());
  EXPECT_EQ(run->vars.sKillFile, lists + "/Dadure.kil");
  EXPECT_EQ(run->vars.sLngFile, folder + "/Francais.lng");
  EXPECT_TRUE(main.visible());
  EXPECT_EQ(main.height(), 2505) << "starts collapsed";
  // Eight shots of the About window's introduction, then the start's own.
  EXPECT_EQ(sound.played, std::vector<std::string>(9, folder + "/Shoot.wav"));
  EXPECT_EQ(clock.now(), kIntroDoneMs) << "the main window came after the About window";
}

TEST_F(StartUp, AnInstalledProgramTakesItsSoundAndLanguageFromItsShareFolder) {
  info.share = "/usr/share/vantorix";
  auto run = restart();
  EXPECT_EQ(stored("FILES", "WAV"), "/usr/share/vantorix/Shoot.wav");
  EXPECT_EQ(run->vars.sLngFile, "/usr/share/vantorix/Francais.lng");
  EXPECT_EQ(stored("FILES", "KILLTXT"), info.dataHome() + "/Vantorix/Dadure.kil");
}

TEST_F(StartUp, TheBrowserTextIsTheDefaultBrowsersAndIsNeverStored) {
  const std::string design = app.main.txtTitre.text();
  struct Case {
    const char* browser;
    std::string text;
  };
  const Case cases[] = {{"chromium.desktop", "- Chromium"},
                        {"/usr/bin/firefox-esr", "\u2014 Mozilla Firefox"},
                        {"unknown.desktop", design},
                        {"", design}};
  for (const Case& c : cases) {
    info.browser = c.browser;
    auto run = restart();
    EXPECT_EQ(run->main.txtTitre.text(), c.text) << c.browser;
    run->main.unload();
  }
  const auto ini = files.file(info.configHome() + "/Vantorix/Vantorix.ini");
  ASSERT_TRUE(ini);
  EXPECT_EQ(ini->find("Chromium"), std::string::npos);
  EXPECT_EQ(ini->find("Firefox"), std::string::npos);
}

TEST_F(StartUp, ARestartBringsBackTheStoredBandAndEverythingQuittingSaved) {
  {
    auto run = restart();
    run->main.txtHmin.setText("80");
    run->main.txtWait.setText("3");
    AddKill(*run);
    AddKill(*run);
    run->main.chkEnable.setValue(0);
    run->vars.sWavFile = "/sons/pan.wav";
    run->vars.sKillFile = "/listes/a.kil";
    run->main.cmdDetail.click();
    run->main.unload();
  }
  recording.writes.clear();
  auto run = restart();
  EXPECT_TRUE(recording.writes.empty()) << "no second first run";
  EXPECT_EQ(run->main.txtHmin.text(), "50");
  EXPECT_EQ(run->vars.nHmin, 50);
  EXPECT_EQ(run->vars.nWait, 3);
  EXPECT_EQ(run->main.lblHits.caption(), "2 Hits");
  EXPECT_EQ(run->main.chkEnable.value(), 0);
  EXPECT_FALSE(run->main.mnuSurveil.checked());
  EXPECT_EQ(run->vars.sWavFile, "/sons/pan.wav");
  EXPECT_EQ(run->vars.sKillFile, "/listes/a.kil");
  EXPECT_EQ(run->main.height(), 2505);
  EXPECT_EQ(stored("FILES", "LNG"), info.programFolder() + "/Francais.lng");
}

TEST_F(StartUp, QuittingClosesMarkersSavesTheListsAndTakesTheTrayIconAway) {
  auto run = restart();
  sim::SimTrayIcon* ownTray = nullptr;
  {
    auto icon = std::make_unique<sim::SimTrayIcon>();
    ownTray = icon.get();
    icon->setVisible(true);
    run->main.attachTrayIcon(std::move(icon));
  }
  const WindowHandle offre = browser("Offre", 300, 200);
  tick();
  ASSERT_EQ(run->markers().size(), 1u);
  run->main.lstDont.addItem("Amie");
  const auto playedBefore = sound.played.size();
  const auto sleptBefore = clock.sleptMs();
  run->main.unload();
  EXPECT_TRUE(run->markers().empty());
  EXPECT_EQ(run->vars.colMarked.Count(), 0u);
  EXPECT_EQ(closeRequests(offre), 0) << "closed without a shot";
  EXPECT_EQ(sound.played.size(), playedBefore + 1);
  EXPECT_EQ(files.file(info.dataHome() + "/Vantorix/VezAr.nml"), "Amie\r\n");
  EXPECT_FALSE(ownTray->visible);
  EXPECT_EQ(clock.sleptMs() - sleptBefore, 2000);
  EXPECT_TRUE(clock.quitRequested());
  EXPECT_FALSE(run->main.visible());
}

// The program used to save only at its shut-down: when the X server went away
// it never ran, and the session's learning was lost.
TEST_F(StartUp, WhatIsLearnedReachesTheDiskWithinASecondWithoutAQuit) {
  auto run = restart();
  recording.writes.clear();
  tick(3);
  EXPECT_TRUE(recording.writes.empty()) << "starting taught nothing: nothing to write";

  browser("Offre", 300, 200);
  tick(6);  // marked, then shot when the count runs out
  ASSERT_EQ(run->vars.nHits, 1);
  tick();
  EXPECT_EQ(files.file(info.dataHome() + "/Vantorix/Dadure.kil"), "300-200 Offre\r\n");
  EXPECT_EQ(stored("CONST", "HITS"), "1");

  run->main.txtWait.setText("7");
  tick();
  EXPECT_EQ(stored("CONST", "WAIT"), "7");
}

// A full disk at the quit: the files the last saves wrote stay whole, and the
// user is told that the lists and the settings could not be saved.
TEST_F(StartUp, AFullDiskAtTheQuitKeepsTheLastFilesWholeAndSaysSo) {
  auto run = restart();
  browser("Offre", 300, 200);
  tick(7);  // shot, learned and saved
  const std::string listPath = info.dataHome() + "/Vantorix/Dadure.kil";
  const auto list = files.file(listPath);
  const auto ini = files.file(store.pathFor("Vantorix"));
  ASSERT_EQ(list, "300-200 Offre\r\n");
  ASSERT_TRUE(ini);

  run->main.lstKill.addItem("468-60 Pub");
  run->main.txtWait.setText("9");
  files.setFreeSpace(0);
  testing::internal::CaptureStderr();
  run->main.unload();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("could not save the kill list to " + listPath), std::string::npos) << said;
  EXPECT_NE(said.find("could not save the settings"), std::string::npos) << said;
  EXPECT_EQ(files.file(listPath), list);
  EXPECT_EQ(files.file(store.pathFor("Vantorix")), ini);
}

TEST_F(StartUp, QuittingFromTheTrayDuringTheFirstRunsAboutWindowEndsWithoutSavingHalfAStart) {
  auto icon = std::make_unique<sim::SimTrayIcon>();
  sim::SimTrayIcon* ownTray = icon.get();
  auto run =
      std::make_unique<Quellar>(Services{desktop, sound, toolkit, files, recording, info, chooser});
  run->main.attachTrayIcon(std::move(icon));
  bool aboutWasOpen = false;
  // In the middle of the introduction, while it lets events run.
  clock.schedule(1000, [&] {
    aboutWasOpen = run->about && run->about->visible();
    run->main.mnuQuitter.click();
  });
  run->main.load();

  EXPECT_TRUE(aboutWasOpen);
  EXPECT_FALSE(run->about->loaded()) << "closed first";
  EXPECT_FALSE(run->main.loaded());
  EXPECT_FALSE(run->main.visible()) << "never shown";
  EXPECT_FALSE(ownTray->visible);
  EXPECT_TRUE(clock.quitRequested());
  EXPECT_LT(clock.now(), 4000) << "the introduction stopped";
  // The store keeps the first-run values, not the zeros of a start that never
  // read them, and the first run is due again.
  EXPECT_EQ(stored("CONST", "WAIT"), "5");
  EXPECT_EQ(stored("VALUE", "Hmax"), "400");
  EXPECT_EQ(stored("CONST", "INIT"), "<absent>");
}

TEST_F(StartUp, StoredTextThatIsNoNumberGivesTheFirstRunValues) {
  restart()->main.unload();
  store.write("Vantorix", "CONST", "WAIT", "abc");
  store.write("Vantorix", "CONST", "WORK", "7");
  store.write("Vantorix", "CONST", "HITS", "\xff\xfe");
  store.write("Vantorix", "VALUE", "Hmax", "");
  auto run = restart();
  EXPECT_EQ(run->vars.nWait, 5);
  EXPECT_EQ(run->main.chkEnable.value(), 1);
  EXPECT_EQ(run->vars.nHits, 0);
  EXPECT_EQ(run->main.txtHmax.text(), "");
}

}  // namespace
}  // namespace vantorix::test
