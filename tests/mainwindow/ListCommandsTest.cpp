/*
 * Tests the main window's commands that open lists, save them under a chosen name and pick the
 * shot sound through the file chooser. Each test first sets chooser.pick or chooser.cancel, then
 * clicks a menu entry or button. It then checks the recorded FileChooserRequest and the effect on
 * app.vars, the list views and the in-memory files. bDontTarget decides which of the two lists a
 * list command acts on.
 */
#include "mainwindow/ListCommands.h"

#include <string>
#include <vector>

#include "mainwindow/ListFiles.h"
#include "tests/engine/EngineFixture.h"

namespace vantorix::test {
namespace {

class ListCommands : public EngineFixture {
 protected:
  // The three files exist and both paths are set before LoadLists runs, so every test starts with
  // one kill entry and one spare entry loaded.
  ListCommands() {
    files.addFile("/opt/vantorix/Dadure.kil", "468-60 X\r\n");
    files.addFile("/opt/vantorix/VezAr.nml", "Amie\r\n");
    files.addFile("/data/autre.nml", "Copine\r\nAMIE\r\n");
    app.vars.sKillFile = "/opt/vantorix/Dadure.kil";
    app.vars.sDontFile = "/opt/vantorix/VezAr.nml";
    LoadLists(app);
  }
  frmQuellar& main = app.main;
};

TEST_F(ListCommands, OpeningAListReplacesTheTargetOnly) {
  // With the spare list as target, opening must change sDontFile, lstDont and colDont, and leave
  // the kill list as it was loaded.
  main.bDontTarget = true;
  chooser.pick("/data/autre.nml");
  main.MnuOpen.click();
  ASSERT_EQ(chooser.requests.size(), 1u);
  const FileChooserRequest& asked = chooser.requests.front();
  EXPECT_EQ(asked.title, "Ouvrir");
  // The lists' own folder: the program's may be one the user cannot write to.
  EXPECT_EQ(asked.initialFolder, info.dataHome() + "/Vantorix");
  EXPECT_EQ(asked.filters, (std::vector<FileFilter>{{"VezAr List", "*.nml"}}));
  EXPECT_EQ(asked.selectedFilter, 1);
  EXPECT_TRUE(asked.mustExist);
  EXPECT_FALSE(asked.multiSelect);
  EXPECT_FALSE(asked.hideReadOnly);

  EXPECT_EQ(app.vars.sDontFile, "/data/autre.nml");
  // The view keeps each line's case and order, and colDont holds one key for each of the two
  // lines.
  EXPECT_EQ(main.lstDont.items(), (std::vector<std::string>{"Copine", "AMIE"}));
  EXPECT_EQ(app.vars.colDont.Count(), 2u);
  EXPECT_EQ(main.lstKill.items(), std::vector<std::string>{"468-60 X"});
  EXPECT_EQ(app.vars.colKill.Count(), 1u);
}

TEST_F(ListCommands, SavingAsWritesTheTargetUnderExactlyTheChosenName) {
  // Targets the kill list, so the save writes lstKill: the line loaded by the constructor followed
  // by the one added here.
  main.bDontTarget = false;
  main.lstKill.addItem("300-200 Offre");
  chooser.pick("/data/sansextension");
  main.mnuEnregistre.click();
  const FileChooserRequest& asked = chooser.requests.front();
  EXPECT_EQ(asked.mode, FileChooserMode::Save);
  EXPECT_EQ(asked.title, "Sauvegarde");
  EXPECT_EQ(asked.filters, (std::vector<FileFilter>{{"Dave Ru List", "*.kil"}}));
  EXPECT_TRUE(asked.overwritePrompt);
  // With no default extension, the chosen name is used exactly as given, without ".kil", as the
  // check on sKillFile shows.
  EXPECT_TRUE(asked.defaultExtension.empty());
  EXPECT_EQ(app.vars.sKillFile, "/data/sansextension");
  EXPECT_EQ(files.file("/data/sansextension"), "468-60 X\r\n300-200 Offre\r\n");
  EXPECT_EQ(files.file("/opt/vantorix/Dadure.kil"), "468-60 X\r\n") << "the old file stays";
  EXPECT_EQ(files.file("/opt/vantorix/VezAr.nml"), "Amie\r\n") << "the other list saved again";
}

// On a full disk the save as used to fail in silence, the list pointing at a
// file that was never written.
TEST_F(ListCommands, ASaveAsThatFailsIsSaidAndKeepsTheListsFile) {
  // Every write to the chosen path fails. The failure is reported both on standard error and in
  // one message box, no file appears there, and sDontFile keeps its earlier path.
  main.bDontTarget = true;
  files.failWritesTo("/data/pleine.nml");
  chooser.pick("/data/pleine.nml");
  testing::internal::CaptureStderr();
  main.mnuEnregistre.click();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("could not save the spare list to /data/pleine.nml"), std::string::npos);
  ASSERT_EQ(toolkit.messages().size(), 1u);
  EXPECT_EQ(toolkit.messages()[0].text,
            "La liste n'a pas pu être enregistrée dans\r\n\r\n/data/pleine.nml");
  EXPECT_EQ(toolkit.messages()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(app.vars.sDontFile, "/opt/vantorix/VezAr.nml");
  EXPECT_FALSE(files.fileExists("/data/pleine.nml"));
}

TEST_F(ListCommands, CancellingEitherDialogChangesNothing) {
  // A writeCount of 0 shows that cancelling the save dialog writes neither list, not even the list
  // that was not targeted.
  chooser.cancel();
  main.MnuOpen.click();
  chooser.cancel();
  main.mnuEnregistre.click();
  EXPECT_EQ(app.vars.sKillFile, "/opt/vantorix/Dadure.kil");
  EXPECT_EQ(main.lstKill.items(), std::vector<std::string>{"468-60 X"});
  EXPECT_EQ(files.writeCount(), 0);
}

TEST_F(ListCommands, ChoosingTheShotSoundPlaysItAndFocusesTheSilencer) {
  chooser.pick("/sons/pan.wav");
  main.cmdWav.click();
  const FileChooserRequest& asked = chooser.requests.front();
  EXPECT_EQ(asked.title, "Choose Gun-shot Wav");
  EXPECT_EQ(asked.filters, (std::vector<FileFilter>{{"Wav files", "*.wav"}}));
  // Unlike the list dialogs, the sound dialog gets no starting folder.
  EXPECT_TRUE(asked.initialFolder.empty());
  EXPECT_EQ(app.vars.sWavFile, "/sons/pan.wav");
  EXPECT_EQ(sound.played, std::vector<std::string>{"/sons/pan.wav"});
  EXPECT_EQ(main.focused(), &main.chkSound);

  // After a cancel, sWavFile keeps the earlier choice, and focus still moves from txtWait to
  // chkSound.
  chooser.cancel();
  main.setFocus(main.txtWait);
  main.cmdWav.click();
  EXPECT_EQ(app.vars.sWavFile, "/sons/pan.wav");
  EXPECT_EQ(main.focused(), &main.chkSound);
}

}  // namespace
}  // namespace vantorix::test
