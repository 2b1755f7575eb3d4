/*
 * Tests the main window of the program that the EngineFixture builds. Numeric text fields write
 * into their own ProgramState variables, beeping at and undoing bad text. A user edit can be
 * refused for length. The detail button toggles the window height. Minimising hides the window to
 * the tray when there is one. Check boxes hide controls and stay in step with the surveillance
 * menu. The picture reacts to the mouse, and the tray menu can quit. Each test drives controls on
 * app.main and reads back the simulated toolkit, desktop, sound and tray that the fixture
 * provides.
 */
#include <string>
#include <vector>

#include "mainwindow/Quellar.h"
#include "tests/engine/EngineFixture.h"

namespace vantorix::test {
namespace {

class MainWindow : public EngineFixture {
 protected:
  // Bound to app.main, which already exists here because EngineFixture is built before this
  // member.
  frmQuellar& main = app.main;
};

TEST_F(MainWindow, NumericFieldsTakeNumbersBeepAtTextAndWaitOnEmptiness) {
  // Each row sets a field's text one or more times, as typing would, and then states the bound
  // variable, the shown text, the beeps and the caret.
  struct Case {
    const char* what;
    TextBox& field;
    std::int32_t& variable;
    std::vector<std::string> typed;  // successive texts of the field
    std::int32_t value;              // the variable afterwards
    std::string shown;               // the field afterwards
    int beeps;
    int caret;  // -1: not checked
  };
  ProgramState& v = app.vars;
  // Worked rows: in "letter", "400" is taken; "40a" is undone back to "400" with one beep and the
  // caret at 3, the end. "99999999999" is past the int32 range, so 12 stays. With no earlier
  // number, "abc" shows "0" with the caret at 1. "2.5" gives 2, and blanks around a number are
  // kept in the text.
  const Case cases[] = {
      {"letter", main.txtHmax, v.nHmax, {"400", "40a"}, 400, "400", 1, 3},
      {"negative", main.txtLmin, v.nLmin, {"-5"}, -5, "-5", 0, -1},
      {"emptied then 3", main.txtWait, v.nWait, {"7", "", "3"}, 3, "3", 0, -1},
      {"emptied stays", main.txtWait, v.nWait, {"7", ""}, 7, "", 0, -1},
      {"blanks around", main.txtHmin, v.nHmin, {" 80 "}, 80, " 80 ", 0, -1},
      {"blanks only", main.txtHmin, v.nHmin, {"80", "  "}, 80, "80", 1, 2},
      {"fraction rounds to even", main.txtLmax, v.nLmax, {"2.5"}, 2, "2.5", 0, -1},
      {"wait letter, caret stays", main.txtWait, v.nWait, {"4", "x"}, 4, "4", 1, 0},
      {"program sets 99999", main.txtLmax, v.nLmax, {"99999"}, 99999, "99999", 0, -1},
      {"overflow", main.txtLmax, v.nLmax, {"12", "99999999999"}, 12, "12", 1, 2},
      {"first text not a number", main.txtHmin, v.nHmin, {"abc"}, 0, "0", 1, 1},
      // A sign or a separator alone is a number being typed: "50" selected
      // and "-5" typed used to give 505.
      {"lone sign, then digits", main.txtHmax, v.nHmax, {"50", "-", "-5"}, -5, "-5", 0, -1},
      {"lone sign stays", main.txtHmax, v.nHmax, {"50", "-"}, 50, "-", 0, -1},
      {"lone separator", main.txtLmin, v.nLmin, {"50", ","}, 50, ",", 0, -1},
      {"sign and separator", main.txtLmin, v.nLmin, {"50", " +. "}, 50, " +. ", 0, -1},
      {"two signs", main.txtLmin, v.nLmin, {"50", "--"}, 50, "50", 1, 2},
  };
  for (const auto& c : cases) {
    // Each row starts its variable at zero, because several rows share a field; "first text not a
    // number" expects that zero to survive.
    c.variable = 0;
    // The beep counter runs across all rows, so only this row's increase is compared.
    const int beepsBefore = toolkit.beeps();
    for (const std::string& text : c.typed) c.field.setText(text);
    EXPECT_EQ(c.variable, c.value) << c.what;
    EXPECT_EQ(c.field.text(), c.shown) << c.what;
    EXPECT_EQ(toolkit.beeps() - beepsBefore, c.beeps) << c.what;
    if (c.caret >= 0) {
      EXPECT_EQ(c.field.selStart(), c.caret) << c.what;
    }
  }
  // The last row to write nHmin leaves it at 0, and the five rows after it use txtHmax and
  // txtLmin; nHmin still at 0 shows they never wrote into it.
  EXPECT_EQ(v.nHmin, 0) << "each field has its own variable";
}

// userEdit reports whether an edit was accepted: five characters are too many for txtHmin, two for
// txtWait, and an accepted edit reaches nWait.
TEST_F(MainWindow, TypingPastTheLengthLimitIsRefused) {
  EXPECT_FALSE(main.txtHmin.userEdit("12345"));
  EXPECT_FALSE(main.txtWait.userEdit("10"));
  EXPECT_TRUE(main.txtWait.userEdit("9"));
  EXPECT_EQ(app.vars.nWait, 9);
}

// With nSmallHeight at 2505, a click at 2505 expands the window to 5405 and a second click
// collapses it; from any other height, such as 4000, a click collapses it.
TEST_F(MainWindow, DetailsToggleBetweenCollapsedAndExpandedAndCollapseAnyOtherHeight) {
  main.nSmallHeight = 2505;
  main.setHeight(2505);
  main.cmdDetail.click();
  EXPECT_EQ(main.height(), 5405);
  main.cmdDetail.click();
  EXPECT_EQ(main.height(), 2505);
  main.setHeight(4000);
  main.cmdDetail.click();
  EXPECT_EQ(main.height(), 2505);
}

TEST_F(MainWindow, MinimisingHidesTheWindowToTheTray) {
  main.show();
  main.setWindowState(kWindowMinimized);
  EXPECT_FALSE(main.visible());
  // The hiding is checked on the form and also on the simulated desktop's window found by its
  // handle.
  EXPECT_FALSE(desktop.find(main.hWnd())->visible);
}

TEST_F(MainWindow, WithoutATrayMinimisingLeavesTheWindowInTheTaskBar) {
  main.show();
  // The tray control exists but is not shown, so minimising has to keep the window visible and
  // just minimised.
  tray->trayShown = false;
  main.setWindowState(kWindowMinimized);
  EXPECT_TRUE(main.visible());
  EXPECT_EQ(main.windowState(), kWindowMinimized);

  main.setWindowState(kWindowNormal);
  main.attachTrayIcon(nullptr);  // no tray control at all
  main.setWindowState(kWindowMinimized);
  EXPECT_TRUE(main.visible());
}

// A value of 1 hides the linked control and 0 shows it again. The menu entry flips the check box,
// taking the check box's value rather than its own check mark.
TEST_F(MainWindow, SwitchesShowAndHideTheirControlsAndMirrorTheMenu) {
  main.chkSound.setValue(1);
  EXPECT_FALSE(main.cmdWav.visible());
  main.chkSound.setValue(0);
  EXPECT_TRUE(main.cmdWav.visible());
  main.chkToutes.setValue(1);
  EXPECT_FALSE(main.lstKill.visible());
  main.chkToutes.setValue(0);
  EXPECT_TRUE(main.lstKill.visible());

  main.chkEnable.setValue(0);
  EXPECT_FALSE(main.mnuSurveil.checked());
  main.mnuSurveil.click();
  EXPECT_EQ(main.chkEnable.value(), 1);
  EXPECT_TRUE(main.mnuSurveil.checked());
  main.mnuSurveil.setChecked(false);  // out of step: the check box wins
  main.mnuSurveil.click();
  EXPECT_EQ(main.chkEnable.value(), 0);
  EXPECT_FALSE(main.mnuSurveil.checked());
}

TEST_F(MainWindow, ThePictureFiresOnPressAndReleaseAndOpensTheMenuOnARightPress) {
  const int x = main.Image1.left() + 10;
  const int y = main.Image1.top() + 10;
  main.mouseDownAt(MouseEvent{kLeftButton, 0, x, y});
  main.mouseUpAt(MouseEvent{kLeftButton, 0, x, y});
  // A left press and a left release each play one sound, so one click gives two.
  EXPECT_EQ(sound.played.size(), 2u);
  main.mouseDownAt(MouseEvent{kRightButton, 0, x, y});
  main.mouseUpAt(MouseEvent{kRightButton, 0, x, y});
  EXPECT_EQ(sound.played.size(), 2u);
  // The right press and release play nothing and open mnuPopup exactly once.
  EXPECT_EQ(toolkit.popups(), std::vector<std::string>{"mnuPopup"});
}

TEST_F(MainWindow, QuittingFromTheTrayMenuUnloadsTheWindow) {
  // Choosing Quit from the popup that a right press on the picture opens is enough to unload the
  // form.
  toolkit.chooseFromMenu = [&](Menu&) { return &main.mnuQuitter; };
  main.Image1.onMouseDown(MouseEvent{kRightButton, 0, 0, 0});
  EXPECT_FALSE(main.loaded());
}

}  // namespace
}  // namespace vantorix::test
