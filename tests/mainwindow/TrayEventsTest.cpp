/*
 * Tests how the main window answers the tray icon's mouse events: single left clicks, double
 * clicks, right clicks and a newly attached tray control. The fixture shows the window before each
 * test. Results are read from the form, from the popup log and from the activation count that the
 * simulated desktop keeps for the main window's handle.
 */
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace vantorix::test {
namespace {

class TrayEvents : public EngineFixture {
 protected:
  TrayEvents() { main.show(); }

  int activations() { return desktop.find(main.hWnd())->activations; }
  // Press and release, as the control raises them for one click.
  void click(int button) {
    // The order matters: the window reacts separately to the press and to the release.
    tray->onMouseDown(button);
    tray->onMouseUp(button);
  }
  frmQuellar& main = app.main;
};

// Hidden in the tray, the window stays hidden after one left click: no activation and no menu.
TEST_F(TrayEvents, ASingleLeftClickNeverBringsTheHiddenWindowBack) {
  main.setWindowState(kWindowMinimized);  // hides it to the tray
  ASSERT_FALSE(main.visible());
  click(kLeftButton);
  EXPECT_FALSE(main.visible());
  EXPECT_EQ(activations(), 0);
  EXPECT_TRUE(toolkit.popups().empty());
}

TEST_F(TrayEvents, ADoubleClickRestoresShowsAndFocusesTheWindow) {
  main.setWindowState(kWindowMinimized);
  click(kLeftButton);
  // The double click comes after the click, as it would from a real control, and it must still
  // restore and show the window.
  tray->onDblClick();
  EXPECT_TRUE(main.visible());
  EXPECT_EQ(main.windowState(), kWindowNormal);
  EXPECT_GE(activations(), 1);

  main.setWindowState(kWindowMaximized);
  tray->onDblClick();
  EXPECT_EQ(main.windowState(), kWindowNormal);
}

TEST_F(TrayEvents, ALeftClickFocusesAVisibleWindowOnPressAndOnRelease) {
  click(kLeftButton);
  // On a visible, normal window both the press and the release activate it, hence 2.
  EXPECT_EQ(activations(), 2);
  main.setWindowState(kWindowMaximized);
  click(kLeftButton);
  EXPECT_EQ(activations(), 3) << "a maximised window: the release only";
}

TEST_F(TrayEvents, ARightClickOpensTheTrayMenuWhateverTheWindowsState) {
  main.setWindowState(kWindowMinimized);
  // Only visible entries are collected, so this checks the menu as the user sees it. Returning
  // nullptr means nothing is chosen.
  toolkit.chooseFromMenu = [](Menu& menu) {
    std::vector<std::string> shown;
    for (const Menu* entry : menu.entries()) {
      if (entry->visible()) shown.push_back(entry->caption());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"A propos", "-", "-", "Surveillance active", "-",
                                               "Quittter", "-", "Annuler"}));
    return nullptr;
  };
  click(kRightButton);
  EXPECT_EQ(toolkit.popups(), std::vector<std::string>{"mnuPopup"});
  // Opening the menu leaves a hidden window hidden.
  EXPECT_FALSE(main.visible());
}

TEST_F(TrayEvents, TheHandlersFollowTheControlWhenOneIsAttached) {
  auto replacement = std::make_unique<sim::SimTrayIcon>();
  sim::SimTrayIcon* second = replacement.get();
  // The handlers are fitted to the new control when it is attached, so its right release alone
  // opens the menu.
  app.main.attachTrayIcon(std::move(replacement));
  ASSERT_TRUE(second->onMouseUp);
  second->onMouseUp(kRightButton);
  EXPECT_EQ(toolkit.popups().size(), 1u);
}

}  // namespace
}  // namespace vantorix::test
