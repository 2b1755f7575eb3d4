/*
 * Checks Translate, which reads the section named after a form and sets the Caption and
 * ToolTipText that each named control has. It records the file as sLngFile even when the file is
 * missing. TranslateMainWindow works on the engine's main window: texts() snapshots every
 * translatable text through formTexts, and changedSince() reports only the texts that differ. That
 * lets each test state the complete set of changes a file makes. The last test builds a bare
 * FRMabout form to show that the section follows the form's name.
 */
#include <map>
#include <string>

#include "engine/ShotEffects.h"
#include "tests/engine/EngineFixture.h"
#include "tests/translate/FormTexts.h"
#include "translate/MODTranslate.h"

namespace vantorix::test {
namespace {

class TranslateMainWindow : public EngineFixture {
 protected:
  std::map<std::string, std::string> texts() const { return formTexts(main); }
  // The texts that differ from before, with their new wording.
  std::map<std::string, std::string> changedSince(
      const std::map<std::string, std::string>& before) const {
    std::map<std::string, std::string> changed;
    for (const auto& [key, text] : texts()) {
      if (before.at(key) != text) changed[key] = text;
    }
    return changed;
  }
  // Passes app.vars.sLngFile, so the engine's own current-file variable is the one Translate
  // updates.
  void translate(const std::string& file) { Translate(files, app.vars.sLngFile, main, file); }

  frmQuellar& main = app.main;
};

using Texts = std::map<std::string, std::string>;

TEST_F(TranslateMainWindow, AFileWithOnlyTheTitleChangesTheTitleAlone) {
  files.addFile("/lng/Titre.lng", "[frmQuellar]\r\nForm.Caption=Pop-up killer\r\n");
  const Texts before = texts();
  translate("/lng/Titre.lng");
  EXPECT_EQ(changedSince(before), (Texts{{"Form.Caption", "Pop-up killer"}}));
  EXPECT_EQ(app.vars.sLngFile, "/lng/Titre.lng");
}

// A missing file changes no text but is still recorded as the file in use.
TEST_F(TranslateMainWindow, NoFileChangesNothingButStillBecomesTheFileInUse) {
  const Texts before = texts();
  translate("/lng/Absent.lng");
  EXPECT_TRUE(changedSince(before).empty());
  EXPECT_EQ(app.vars.sLngFile, "/lng/Absent.lng");
}

// Values may contain '=' and '/', and an empty Form.Caption is applied as empty rather than
// skipped.
TEST_F(TranslateMainWindow, ReplacesCaptionsAndTooltipsOfControlsAndMenuEntries) {
  files.addFile("/lng/English.lng",
                "[frmQuellar]\n"
                "Label1.Caption=The title contains:\n"
                "cmdDetail.Caption=Details =>\n"
                "cmdDetail.ToolTipText=Show/hide the lists\n"
                "lstKill.ToolTipText=The bad ones\n"
                "mnuQuitter.Caption=Quit\n"
                "Form.Caption=\n");
  const Texts before = texts();
  translate("/lng/English.lng");
  EXPECT_EQ(changedSince(before), (Texts{{"Label1.Caption", "The title contains:"},
                                         {"cmdDetail.Caption", "Details =>"},
                                         {"cmdDetail.ToolTipText", "Show/hide the lists"},
                                         {"lstKill.ToolTipText", "The bad ones"},
                                         {"mnuQuitter.Caption", "Quit"},
                                         {"Form.Caption", ""}}));
}

// Keys for properties a control lacks, such as a text box's or timer's Caption or a menu's
// ToolTipText, are ignored, and the text box keeps its Text.
TEST_F(TranslateMainWindow, APropertyTheControlLacksIsLeftAlone) {
  files.addFile("/lng/Faux.lng",
                "[frmQuellar]\n"
                "txtTitre.Caption=texte\n"
                "lstKill.Caption=liste\n"
                "tmrKiller.Caption=minuterie\n"
                "tmrKiller.ToolTipText=minuterie\n"
                "mnuAbout.ToolTipText=bulle\n");
  const Texts before = texts();
  translate("/lng/Faux.lng");
  EXPECT_TRUE(changedSince(before).empty());
  EXPECT_EQ(main.txtTitre.text(), "- Microsoft Internet Explorer");
}

// The translated hit label survives timer ticks; only AddKill rewrites it with the count.
TEST_F(TranslateMainWindow, TheHitLabelHoldsUntilTheNextHitRewritesIt) {
  files.addFile("/lng/Hits.lng", "[frmQuellar]\nlblHits.Caption=Aucun tir\n");
  translate("/lng/Hits.lng");
  EXPECT_EQ(main.lblHits.caption(), "Aucun tir");
  tick(3);
  EXPECT_EQ(main.lblHits.caption(), "Aucun tir");
  AddKill(app);
  EXPECT_EQ(main.lblHits.caption(), "1 Hits");
}

// Only "name(index)", written exactly as formTexts writes it, reaches an element. A plain name, an
// index with blanks inside, or an index on a control that is not an array changes nothing.
TEST_F(TranslateMainWindow, IndexedKeysReachArrayElementsAndPlainKeysNever) {
  // Loads element 1 before the snapshot, so texts() already holds its key when changedSince runs.
  main.MNlangueChoice.load(1);
  files.addFile("/lng/Tableaux.lng",
                "[frmQuellar]\n"
                "MNlangueChoice.Caption=sans index\n"
                "MNlangueChoice(1).Caption=Un.lng\n"
                "MNlangueChoice( 0 ).Caption=avec un blanc\n"
                "cmdDetail(0).Caption=indexé\n");
  const Texts before = texts();
  translate("/lng/Tableaux.lng");
  EXPECT_EQ(changedSince(before), (Texts{{"MNlangueChoice(1).Caption", "Un.lng"}}));
}

// Translate sets only what the file names and never restores built-in texts, so A's wording stays
// wherever B says nothing.
TEST_F(TranslateMainWindow, ASecondFileNamingFewerTextsKeepsTheFirstFilesWording) {
  files.addFile("/lng/A.lng", "[frmQuellar]\ncmdDetail.Caption=Details =>\nLabel3.Caption=and\n");
  files.addFile("/lng/B.lng", "[frmQuellar]\nLabel3.Caption=und\n");
  translate("/lng/A.lng");
  translate("/lng/B.lng");
  EXPECT_EQ(main.cmdDetail.caption(), "Details =>");
  EXPECT_EQ(main.Label3.caption(), "und");
  EXPECT_EQ(app.vars.sLngFile, "/lng/B.lng");
}

// Blanks around the section name are ignored, but the name must otherwise match: "[frmQuellar2]"
// is another section, while "[ frmQuellar ]" is this one.
TEST_F(TranslateMainWindow, OnlyTheSectionNamedAfterTheWindowIsRead) {
  files.addFile("/lng/Autres.lng",
                "[FRMabout]\nForm.Caption=about\nLabel1.Caption=about\n"
                "[frmQuellar2]\nLabel1.Caption=deux\n"
                "[frmKill]\nLabel1.Caption=marker\n"
                "[ frmQuellar ]\nLabel2.Caption=la bonne\n");
  const Texts before = texts();
  translate("/lng/Autres.lng");
  EXPECT_EQ(changedSince(before), (Texts{{"Label2.Caption", "la bonne"}}));
}

// Each call reads the file anew, so the second call sees the replaced content.
TEST_F(TranslateMainWindow, AnEditToTheFileShowsAtTheNextTranslation) {
  files.addFile("/lng/Vivant.lng", "[frmQuellar]\nLabel12.Caption=Delay\n");
  translate("/lng/Vivant.lng");
  files.addFile("/lng/Vivant.lng", "[frmQuellar]\nLabel12.Caption=Wait\n");
  translate("/lng/Vivant.lng");
  EXPECT_EQ(main.Label12.caption(), "Wait");
}

// Builds a Form, a Label and two Menu elements directly. Both elements share the name "lbl", and
// only the indexed key lbl(1) reaches one of them.
TEST(Translate, WorksOnAnyFormByItsName) {
  SimServices sim;
  Form window(sim.toolkit, "FRMabout");
  window.setCaption("A propos");
  Label exit(window, "LBLexit", "r");
  Menu array0(window, "lbl", "zéro", nullptr, 0);
  Menu array1(window, "lbl", "un", nullptr, 1);
  sim.files.addFile("/l/De.lng",
                    "[FRMabout]\nForm.Caption=Über\nLBLexit.Caption=x\nlbl(1).Caption=eins\n"
                    "lbl.Caption=nie\n");
  std::string sLngFile;
  Translate(sim.files, sLngFile, window, "/l/De.lng");
  EXPECT_EQ(window.caption(), "Über");
  EXPECT_EQ(exit.caption(), "x");
  EXPECT_EQ(array0.caption(), "zéro");
  EXPECT_EQ(array1.caption(), "eins");
  EXPECT_EQ(sLngFile, "/l/De.lng");
}

}  // namespace
}  // namespace vantorix::test
