/*
 * Tests the main window's browser-title field: text typed into txtTitre becomes
 * app.vars.sBrowserText only when it is committed, by key 13, by leaving the field or by a pause
 * of two ticks. Each test opens a desktop window whose title holds "xclock". After the ticks, it
 * checks whether that window got a marker or close requests, which shows whether the committed
 * text matched it.
 */
#include <string>
#include <utility>

#include "tests/engine/EngineFixture.h"

namespace vantorix::test {
namespace {

// The field's starting value. Both tests check that sBrowserText still holds it before a commit,
// and they put it back by typing it and pressing key 13.
constexpr const char* kDesignText = "- Microsoft Internet Explorer";

class BrowserText : public EngineFixture {
 protected:
  // Goes through userEdit, as typing would, so the field's own edit handling runs instead of the
  // variable being set directly.
  void type(const std::string& text) { app.main.txtTitre.userEdit(text); }
};

// Retyping the text passed through "" (in every title) and "-" (in this one):
// each took effect at the next tick, and an unrelated window was marked and
// shot.
TEST_F(BrowserText, TextsPassedThroughWhileTypingNeverTakeEffect) {
  // Its title contains both the empty text and "-", so a commit of either of the texts typed on
  // the way would match it.
  const WindowHandle xclock = desktop.open("Horloge - xclock", 100, 100, 300, 200);
  type("");
  tick();
  type("-");
  tick();
  type(kDesignText);
  app.main.txtTitre.userKeyPress(13);
  // Eight ticks give any late commit, such as one set off by a pause, time to act before the
  // window is checked.
  tick(8);
  EXPECT_EQ(markerFor(xclock), nullptr);
  EXPECT_EQ(closeRequests(xclock), 0);
  EXPECT_EQ(app.vars.sBrowserText, kDesignText);
}

TEST_F(BrowserText, EnterLeavingTheFieldOrAPauseInTypingCommitsIt) {
  const WindowHandle xclock = desktop.open("Horloge - xclock", 100, 100, 300, 200);
  enum class Commit { Enter, Leave, Pause };
  const std::pair<Commit, const char*> cases[] = {
      {Commit::Enter, "Enter"},
      {Commit::Leave, "leaving the field"},
      {Commit::Pause, "a two-second pause"},
  };
  // Each pass ends by typing the starting text back and pressing 13, so every case starts from the
  // same committed value.
  for (const auto& [how, what] : cases) {
    type("xclock");
    // Typing alone commits nothing, so the variable keeps the starting text until one of the three
    // commits happens.
    EXPECT_EQ(app.vars.sBrowserText, kDesignText) << what << ": not before";
    switch (how) {
      case Commit::Enter:
        app.main.txtTitre.userKeyPress(13);
        break;
      case Commit::Leave:
        app.main.txtTitre.userLostFocus();
        break;
      case Commit::Pause:
        tick(2);
        break;
    }
    EXPECT_EQ(app.vars.sBrowserText, "xclock") << what;
    // The committed text is applied to open windows only at the next tick, which is why the marker
    // is checked after it.
    tick();
    EXPECT_NE(markerFor(xclock), nullptr) << what << ": the window is a browser window now";

    type(kDesignText);
    app.main.txtTitre.userKeyPress(13);
  }
  // Another key commits nothing.
  type("xclock");
  app.main.txtTitre.userKeyPress('a');
  EXPECT_EQ(app.vars.sBrowserText, kDesignText);
}

}  // namespace
}  // namespace vantorix::test
