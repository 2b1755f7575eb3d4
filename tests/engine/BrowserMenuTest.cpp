/*
 * Tests the tray menu of browser windows. Choosing an entry asks that window to close and plays
 * the sound. The entry also adds the window's size to the kill list, unless the size is already
 * known or the window has left the survey. The choose helper clicks the first visible entry with
 * the given caption and reports a failure when none matches.
 */
#include "engine/BrowserMenu.h"

#include "tests/engine/EngineFixture.h"

namespace vantorix::test {
namespace {

class BrowserMenu : public EngineFixture {
 protected:
  // Chooses the tray-menu entry showing title.
  void choose(const std::string& title) {
    for (int i = 0; i < app.main.mnuIEtitle.count(); ++i) {
      Menu* entry = app.main.mnuIEtitle.element(i);
      if (entry->visible() && entry->caption() == title) return entry->click();
    }
    ADD_FAILURE() << "no menu entry " << title;
  }
};

TEST_F(BrowserMenu, ChoosingAWindowShootsItAndLearnsItsSizeOnceWithoutAHit) {
  app.main.chkEnable.setValue(0);  // the menu works with monitoring off too
  const WindowHandle first = browser("Offre", 640, 480);
  const WindowHandle twin = browser("Autre", 640, 480);
  tick();
  choose("Offre");
  choose("Autre");
  EXPECT_EQ(closeRequests(first), 1);
  EXPECT_EQ(closeRequests(twin), 1);
  // The twin has the same 640-480 size, so only the first choice adds a line, and nHits stays 0.
  EXPECT_EQ(app.main.lstKill.items(), std::vector<std::string>{"640-480 Offre"});
  EXPECT_TRUE(app.vars.colKill.Item("640-480").has_value());
  EXPECT_EQ(sound.played.size(), 2u);
  EXPECT_EQ(app.vars.nHits, 0);
}

TEST_F(BrowserMenu, AWindowGoneFromTheSurveyIsStillAskedToCloseButNotLearned) {
  const WindowHandle gone = browser("Partie", 640, 480);
  app.main.chkEnable.setValue(0);
  tick();
  // Taken before the window closes, because choose would skip the entry once it is hidden.
  Menu* entry = app.main.mnuIEtitle.element(0);
  desktop.close(gone);
  tick();  // the survey no longer has it; the entry is hidden but still chosen
  entry->click();
  EXPECT_EQ(desktop.closeRequestsTo(gone).size(), 1u);
  EXPECT_TRUE(app.main.lstKill.items().empty());
  EXPECT_EQ(sound.played.size(), 1u);
}

}  // namespace
}  // namespace vantorix::test
