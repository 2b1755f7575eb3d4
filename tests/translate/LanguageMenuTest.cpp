/*
 * Exercises the main window's language menu on the simulated engine. FillLangMenu lists the .lng
 * files of the program folder into MNlangue. Clicking an element of MNlangueChoice translates the
 * window at once and stores the file's path under FILES/LNG in the "Vantorix" settings. Each test
 * adds its files first and then calls FillLangMenu, because the menu is built from what exists at
 * that moment. The Other entry, a failed settings write and a quit request are judged through the
 * headless toolkit's recorded messages, popups and edited files. LanguageAtStartUp unloads the
 * fixture's window and loads a fresh Quellar, so the stored choice is read during load.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "mainwindow/FormLoad.h"
#include "mainwindow/FormUnload.h"
#include "tests/engine/EngineFixture.h"
#include "translate/LanguageMenu.h"

namespace vantorix::test {
namespace {

class LanguageMenu : public EngineFixture {
 protected:
  // Makes the program folder exist in the in-memory file system before any test adds files to it.
  LanguageMenu() { files.addFolder(folder); }

  // Collects each MNlangue entry's caption in order, so one comparison checks the file entries,
  // the "-" separator and the trailing "Other ..." together.
  std::vector<std::string> menuCaptions() const {
    std::vector<std::string> captions;
    for (const Menu* entry : main.MNlangue.entries()) captions.push_back(entry->caption());
    return captions;
  }
  // Gives "<absent>" when nothing is stored, which lets a test tell a write that failed from a
  // stored path.
  std::string storedLng() { return settings.read("Vantorix", "FILES", "LNG", "<absent>"); }
  // Clicks one element of the MNlangueChoice array as a user would; tests call it only after
  // FillLangMenu has filled the array.
  void choose(int index) { main.MNlangueChoice.element(index)->click(); }

  // A reference into the fixture's engine, so tests drive the same window the engine holds and
  // later translates.
  frmQuellar& main = app.main;
  const std::string folder = info.programFolder();
};

// With no .lng file the menu keeps a single "#" entry. Choosing it still sets sLngFile and the
// stored path to folder + "/#", yet no caption changes because no such file exists.
TEST_F(LanguageMenu, NoFileLeavesTheHashAndChoosingItSavesItAndChangesNothing) {
  // A file without the .lng extension, which the menu must not list.
  files.addFile(folder + "/Lisez-moi.txt", "");
  FillLangMenu(app);
  EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"#", "-", "Other ..."}));

  // Captions taken before the choice, to show the missing "#" file leaves them as they were.
  const std::string caption = main.caption();
  const std::string label = main.Label1.caption();
  choose(0);
  EXPECT_EQ(app.vars.sLngFile, folder + "/#");
  EXPECT_EQ(storedLng(), folder + "/#");
  EXPECT_EQ(main.caption(), caption);
  EXPECT_EQ(main.Label1.caption(), label);
}

// The menu is sorted by name, so "DEUTSCH.LNG" falls between "Anglais.lng" and "Francais.lng", and
// the extension is matched in any letter case.
TEST_F(LanguageMenu, ListsTheLanguageFilesInOrderAndChoosingOneTranslatesAndSavesAtOnce) {
  files.addFile(folder + "/Francais.lng", "[frmQuellar]\nLabel3.Caption=et\n");
  files.addFile(folder + "/Anglais.lng", "[frmQuellar]\nLabel3.Caption=and\n");
  files.addFile(folder + "/DEUTSCH.LNG", "[frmQuellar]\nLabel3.Caption=und\n");
  files.addFile(folder + "/Notes.txt", "");
  // This file is in a subfolder, which is not searched.
  files.addFile(folder + "/lng/Italiano.lng", "");
  // This file is outside the program folder, so it is never listed.
  files.addFile("/elsewhere/Espanol.lng", "");
  FillLangMenu(app);
  EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Anglais.lng", "DEUTSCH.LNG", "Francais.lng",
                                                      "-", "Other ..."}));
  // FileLNG holds the same three matching files that the menu shows.
  EXPECT_EQ(main.FileLNG.listCount(), 3);

  // By the sorted order above, index 1 is DEUTSCH.LNG. One click both translates the window and
  // stores the path.
  choose(1);
  EXPECT_EQ(storedLng(), folder + "/DEUTSCH.LNG");
  EXPECT_EQ(main.Label3.caption(), "und");
  choose(0);
  EXPECT_EQ(storedLng(), folder + "/Anglais.lng");
  EXPECT_EQ(app.vars.sLngFile, folder + "/Anglais.lng");
  EXPECT_EQ(main.Label3.caption(), "and");
}

// A.lng renames entry 1 to "C.lng", so choosing entry 1 then opens C.lng rather than B.lng. The
// file is taken from the entry's caption, not from its position in the menu.
TEST_F(LanguageMenu, TheEntriesOwnCaptionsAreTranslatableAndNameTheFileChosen) {
  files.addFile(folder + "/A.lng", "[frmQuellar]\nMNlangueChoice(1).Caption=C.lng\n");
  files.addFile(folder + "/B.lng", "");
  files.addFile(folder + "/C.lng", "[frmQuellar]\nLabel3.Caption=trois\n");
  FillLangMenu(app);
  choose(0);
  EXPECT_EQ(menuCaptions(),
            (std::vector<std::string>{"A.lng", "C.lng", "C.lng", "-", "Other ..."}));
  choose(1);
  EXPECT_EQ(storedLng(), folder + "/C.lng");
  EXPECT_EQ(main.Label3.caption(), "trois");
}

// When the settings file cannot be written, the choice is still applied and the chosen path is
// written to standard error, while nothing is stored.
TEST_F(LanguageMenu, AChoiceThatCannotBeStoredIsSaidAndStillApplied) {
  files.addFile(folder + "/English.lng", "[frmQuellar]\nLabel3.Caption=and\n");
  FillLangMenu(app);
  // Set after FillLangMenu so that only the write made by the choice fails.
  files.failWritesTo(settings.pathFor("Vantorix"));
  ::testing::internal::CaptureStderr();
  choose(0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(folder + "/English.lng"), std::string::npos) << said;
  EXPECT_EQ(storedLng(), "<absent>");
  EXPECT_EQ(main.Label3.caption(), "and");
}

// The button pops MNlangue up at a fixed place. Once a file is listed, the toolkit's
// chooseFromMenu answers the popup and the click translates the window.
TEST_F(LanguageMenu, TheButtonShowsTheMenuAtItsLowerLeftCorner) {
  main.cmdTranslate.click();
  EXPECT_EQ(toolkit.popups(), std::vector<std::string>{"MNlangue"});
  using Place = sim::HeadlessToolkit::Place;
  EXPECT_EQ(toolkit.lastPopupPlace(), (Place{2400, 1680 + 375}));

  files.addFile(folder + "/English.lng", "[frmQuellar]\nLabel3.Caption=and\n");
  FillLangMenu(app);
  // Makes the next popup answer as if the user picked the first language entry.
  toolkit.chooseFromMenu = [this](Menu&) { return main.MNlangueChoice.element(0); };
  main.cmdTranslate.click();
  EXPECT_EQ(main.Label3.caption(), "and");
}

TEST_F(LanguageMenu, OtherExplainsThenOpensTheCurrentFileInAnEditor) {
  // A path containing a blank, to show it reaches the message and the editor unchanged.
  app.vars.sLngFile = "/opt/mon dossier/Francais.lng";
  std::vector<std::string> editedWhileAsked;
  // Records the edited files at the moment the message is answered; that record must be empty for
  // the editor to count as starting after the message.
  toolkit.answerMessage = [&](const sim::HeadlessToolkit::AskedMessage&) {
    editedWhileAsked = toolkit.edited;
    return MsgAnswer::Ok;
  };
  main.MNlangueOther.click();

  // The message must name the current file and use an OK button, an information icon and the title
  // "Vantorix".
  ASSERT_EQ(toolkit.messages().size(), 1u);
  const auto& message = toolkit.messages()[0];
  EXPECT_EQ(message.text,
            "Translate this file \r\n\r\n/opt/mon dossier/Francais.lng\r\n\r\n"
            "and save it in the application folder like this :\r\n"
            "your country's name .LNG\r\n\r\nIt will apear in the translate menu");
  EXPECT_EQ(message.buttons, MsgButtons::Ok);
  EXPECT_EQ(message.icon, MsgIcon::Information);
  EXPECT_EQ(message.title, "Vantorix");
  EXPECT_TRUE(editedWhileAsked.empty()) << "the editor waits for the message to close";
  EXPECT_EQ(toolkit.edited, std::vector<std::string>{"/opt/mon dossier/Francais.lng"});
}

// Regression: a quit signal while the message was open started the editor
// before the program ended.
TEST_F(LanguageMenu, OtherStartsNoEditorWhenAStopRequestClosedItsMessage) {
  app.vars.sLngFile = folder + "/Francais.lng";
  bool quitting = false;
  // askedToQuit reads a flag that only the message's answer sets, so the quit request appears
  // while the message is closing.
  toolkit.askedToQuit = [&quitting] { return quitting; };
  toolkit.answerMessage = [&quitting](const sim::HeadlessToolkit::AskedMessage&) {
    quitting = true;
    return MsgAnswer::Ok;
  };
  main.MNlangueOther.click();
  EXPECT_EQ(toolkit.messages().size(), 1u);
  EXPECT_TRUE(toolkit.edited.empty());
}

// With every launch failing, Other still shows its one message. It writes exactly one line to
// standard error, and that line names the file.
TEST_F(LanguageMenu, OtherWithoutAnyEditorSaysSoOnceOnStandardError) {
  app.vars.sLngFile = folder + "/Francais.lng";
  toolkit.launchesSucceed = false;
  ::testing::internal::CaptureStderr();
  main.MNlangueOther.click();
  const std::string said = ::testing::internal::GetCapturedStderr();
  // Counting newlines checks that exactly one line was written.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(folder + "/Francais.lng"), std::string::npos) << said;
  EXPECT_EQ(toolkit.messages().size(), 1u);
}

class LanguageAtStartUp : public LanguageMenu {
 protected:
  // Starts each test from an unloaded window with INIT set to "1" under CONST, so start() loads a
  // second Quellar that reads the stored settings anew.
  LanguageAtStartUp() {
    app.main.unload();
    settings.write("Vantorix", "CONST", "INIT", "1");
  }
  // Builds an application on the fixture's services and loads its main window. The test unloads it
  // itself when it needs what unload writes.
  std::unique_ptr<Quellar> start() {
    auto run = std::make_unique<Quellar>(services());
    run->main.load();
    return run;
  }
};

// Form.Caption shows that the stored English file was applied during load. The file names in the
// menu show the menu was filled afterwards, overwriting element 0's translated caption. Unloading
// keeps the stored path unchanged.
TEST_F(LanguageAtStartUp, TheStoredLanguageIsAppliedBeforeTheMenuIsFilled) {
  files.addFile(folder + "/English.lng",
                "[frmQuellar]\nForm.Caption=Pop-up killer\nMNlangueChoice(0).Caption=Zero\n"
                "MNlangueChoice(1).Caption=One\n");
  files.addFile(folder + "/Francais.lng", "");
  settings.write("Vantorix", "FILES", "LNG", folder + "/English.lng");
  auto run = start();
  EXPECT_EQ(run->main.caption(), "Pop-up killer");
  // Only element 0 existed when the window was translated, and the menu was
  // filled after it.
  EXPECT_EQ(run->main.MNlangueChoice.element(0)->caption(), "English.lng");
  EXPECT_EQ(run->main.MNlangueChoice.element(1)->caption(), "Francais.lng");
  run->main.unload();
  EXPECT_EQ(storedLng(), folder + "/English.lng");
}

// With nothing stored under FILES/LNG, load picks Francais.lng in the program folder and applies
// its texts.
TEST_F(LanguageAtStartUp, WithoutAStoredChoiceTheFrenchFileIsTheOneInUse) {
  files.addFile(folder + "/Francais.lng", "[frmQuellar]\nLabel3.Caption=et aussi\n");
  auto run = start();
  EXPECT_EQ(run->vars.sLngFile, folder + "/Francais.lng");
  EXPECT_EQ(run->main.Label3.caption(), "et aussi");
}

}  // namespace
}  // namespace vantorix::test
