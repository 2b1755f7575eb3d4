#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "about/AboutHandlers.h"
#include "about/AboutWindow.h"
#include "about/FRMabout.h"
#include "engine/Engine.h"
#include "tests/support/SimServices.h"

namespace vantorix::test {
namespace {

constexpr int px(int pixels) {
  return pixels * kTwipsPerPixel;
}

// The About window on the simulated desktop, on behalf of a program that
// plays its shot from /s/Shoot.wav.
class AboutWindow : public ::testing::Test, protected SimServices {
 protected:
  AboutWindow() {
    info.major = 1;
    info.minor = 0;
    info.revision = 0;
    app.vars.sWavFile = "/s/Shoot.wav";
  }

  void setInit(const std::string& value) { settings.write("Vantorix", "CONST", "INIT", value); }

  // The window, opened without waiting for it, as the tests of its parts want.
  FRMabout& openedWindow() {
    if (!app.about) app.about = std::make_unique<FRMabout>(app);
    app.about->show();
    clock.advance(0);
    return window();
  }
  FRMabout& window() { return static_cast<FRMabout&>(*app.about); }

  // A press and release at a point of the window, pixels from its top left.
  void press(int button, int x, int y) { window().mouseDownAt({button, 0, px(x), px(y)}); }
  void release(int button, int x, int y) { window().mouseUpAt({button, 0, px(x), px(y)}); }
  void moveTo(int buttons, int x, int y) { window().mouseMoveAt({buttons, 0, px(x), px(y)}); }
  void click(int x, int y) {
    press(kLeftButton, x, y);
    release(kLeftButton, x, y);
  }
  void clickClose() {
    moveTo(0, 377, 10);
    click(377, 10);
  }

  int band() { return -window().Image1.top() / px(kBandHeight); }

  Engine app{services()};
};

// What the window showed at one shot.
struct Shot {
  std::int64_t at;
  int linesShown;
  bool glyphShown;
  bool operator==(const Shot&) const = default;
};

TEST_F(AboutWindow, FirstRunPlaysTheIntroductionThenOffersTheCloseGlyph) {
  std::vector<Shot> shots;
  sound.onPlay = [&] {
    const FRMabout& w = window();
    int shown = 0;
    for (const auto& line : w.lbl) shown += line->visible() ? 1 : 0;
    shots.push_back({clock.now(), shown, w.LBLexit.visible()});
    // A press on the icon while the introduction plays starts nothing.
    window().mouseDownAt({kLeftButton, 0, px(190), px(160)});
  };
  std::int64_t glyphBackAt = -1;
  clock.schedule(4000, [&] { glyphBackAt = window().LBLexit.visible() ? clock.now() : -1; });
  clock.schedule(5000, [&] { clickClose(); });

  ShowAboutModal(app);

  // The help lines come back in groups of three, three and two, each with
  // its shot: 600 ms first, 300 between lines, 600 between groups, 200 in
  // the last; the glyph only at the end, after 4 seconds.
  const std::vector<Shot> expected{{600, 0, false},  {900, 1, false},  {1200, 2, false},
                                   {2100, 3, false}, {2400, 4, false}, {2700, 5, false},
                                   {3600, 6, false}, {3800, 7, false}};
  EXPECT_EQ(shots, expected);
  EXPECT_EQ(glyphBackAt, 4000);
  EXPECT_EQ(sound.played, std::vector<std::string>(8, "/s/Shoot.wav"));
  EXPECT_EQ(clock.now(), 5000) << "returns once the glyph closed the window";
  EXPECT_FALSE(window().loaded());
}

TEST_F(AboutWindow, AfterTheFirstRunTheLinesShowAtOnceAndTheIconReplaysTheIntroduction) {
  setInit("1");
  FRMabout& w = openedWindow();
  EXPECT_TRUE(sound.played.empty());
  for (const auto& line : w.lbl) EXPECT_TRUE(line->visible());
  EXPECT_TRUE(w.LBLexit.visible());

  press(kRightButton, 190, 160);
  EXPECT_EQ(sound.played.size(), 8u);
  EXPECT_TRUE(w.LBLexit.visible());
}

TEST_F(AboutWindow, LoadFillsTheProgramsFactsAndTranslatesTheWindow) {
  setInit("1");
  files.addFolder(info.programFolder());
  files.addFile(info.programFolder() + "/Francais.lng",
                "[FRMabout]\r\nlbl(0).Caption=Bonjour\r\nLabel1.Caption=Programme :\r\n");
  FRMabout& w = openedWindow();
  EXPECT_EQ(w.LBLappname.caption(), "Vantorix");
  EXPECT_EQ(w.LBLversion.caption(), "1.0.0");
  EXPECT_EQ(w.LBLexe.caption(), "Quellar");
  EXPECT_EQ(w.lbl[0]->caption(), "Bonjour");
  EXPECT_EQ(w.Label1.caption(), "Programme :");
  EXPECT_EQ(app.vars.sLngFile, info.programFolder() + "/Francais.lng");
  EXPECT_EQ(w.LBLtop.left(), w.LBLexit.left() - 45);
  EXPECT_EQ(w.LBLdown.top(), w.LBLexit.top() - 60);
}

// The window object lives on across closings: a language without a title for
// it used to leave the last language's title in place.
TEST_F(AboutWindow, AReopenedWindowTakesEveryTextFromTheLanguageChosenSince) {
  setInit("1");
  files.addFolder(info.programFolder());
  const std::string lng = info.programFolder() + "/Francais.lng";
  files.addFile(lng, "[FRMabout]\r\nForm.Caption=A propos\r\nlbl(0).Caption=Bonjour\r\n");
  FRMabout& w = openedWindow();
  EXPECT_EQ(w.caption(), "A propos");
  w.unload();
  files.addFile(lng, "[FRMabout]\r\nLabel1.Caption=Programme :\r\n");
  openedWindow();
  EXPECT_EQ(w.caption(), "");
  EXPECT_NE(w.lbl[0]->caption(), "Bonjour");
  EXPECT_EQ(w.Label1.caption(), "Programme :");
}

TEST_F(AboutWindow, TheBandsFollowTheirDelaysAndLoop) {
  setInit("1");
  openedWindow();
  std::vector<std::pair<int, std::int64_t>> changes;  // band, time it came
  int shown = band();
  for (int ms = 0; ms < 5300 + 1000; ++ms) {
    clock.advance(1);
    if (band() != shown) {
      shown = band();
      changes.emplace_back(shown, clock.now());
    }
  }
  const std::vector<int> delays{1000, 200, 200,  200, 200, 1000, 200, 200,
                                200,  200, 1000, 200, 200, 200,  100};
  std::vector<std::pair<int, std::int64_t>> expected;
  std::int64_t at = 0;
  for (int k = 1; k <= 15; ++k) {
    at += delays[static_cast<std::size_t>(k - 1)];
    expected.emplace_back(k % 15, at);
  }
  expected.emplace_back(1, at + 1000);
  EXPECT_EQ(changes, expected) << "band 14 lasts 100 ms, then band 0 is back for 1000";
}

TEST_F(AboutWindow, HoldingTheLeftButtonFreezesAndEachRightPressSteps) {
  setInit("1");
  FRMabout& w = openedWindow();
  clock.advance(1000);
  ASSERT_EQ(band(), 1);

  press(kLeftButton, 50, 60);
  clock.advance(5000);
  EXPECT_EQ(band(), 1) << "frozen while held";
  press(kRightButton, 50, 60);
  release(kRightButton, 50, 60);
  press(kRightButton, 50, 60);
  EXPECT_EQ(band(), 3);
  clock.advance(5000);
  EXPECT_EQ(band(), 3);

  release(kLeftButton, 50, 60);
  EXPECT_TRUE(w.Timer1.enabled());
  EXPECT_EQ(w.Timer1.interval(), 200) << "band 3's time";
  clock.advance(200);
  EXPECT_EQ(band(), 4);

  press(kRightButton, 50, 60);
  EXPECT_EQ(band(), 4) << "a right press steps only while the animation stands";
}

TEST_F(AboutWindow, DraggingTheBackgroundWithTheLeftButtonMovesByThePointersDisplacement) {
  setInit("1");
  FRMabout& w = openedWindow();
  w.placedAt(px(400), px(300));  // where the desktop centred it

  press(kRightButton, 200, 10);
  moveTo(kRightButton, 260, 50);
  release(kRightButton, 260, 50);
  EXPECT_EQ(std::pair(w.left(), w.top()), std::pair(px(400), px(300))) << "not with the right";

  press(kLeftButton, 200, 10);
  // 30 px right and 40 down, ending over a help line: the press holds the
  // pointer for the background all the same.
  moveTo(kLeftButton, 230, 50);
  EXPECT_EQ(std::pair(w.left(), w.top()), std::pair(px(430), px(340)));
  // The window moved under the pointer: the same place on screen is the
  // drag point again in the window's own coordinates.
  moveTo(kLeftButton, 200, 10);
  EXPECT_EQ(std::pair(w.left(), w.top()), std::pair(px(430), px(340)));
  moveTo(kLeftButton | kRightButton, 250, 60);
  EXPECT_EQ(std::pair(w.left(), w.top()), std::pair(px(430), px(340))) << "only the left alone";
  release(kLeftButton, 200, 10);
  EXPECT_EQ(std::pair(w.nDragX, w.nDragY), std::pair(px(200), px(10)));
}

TEST_F(AboutWindow, TheCloseGlyphLightsUpSinksAndCloses) {
  setInit("1");
  FRMabout& w = openedWindow();
  const auto at = [&] { return std::pair(w.LBLexit.left(), w.LBLexit.top()); };
  const auto rest = at();

  moveTo(0, 377, 10);
  EXPECT_TRUE(w.LBLtop.visible() && w.LBLdown.visible());
  EXPECT_EQ(w.controls().back(), &w.LBLexit) << "the glyph above its frame";
  EXPECT_EQ(w.LBLtop.foreColor(), 0xFFFFFFu);
  EXPECT_EQ(w.LBLdown.foreColor(), 0x000000u);

  press(kLeftButton, 377, 10);
  EXPECT_EQ(w.LBLtop.foreColor(), 0x000000u);
  EXPECT_EQ(w.LBLdown.foreColor(), 0xFFFFFFu);
  EXPECT_EQ(at(), std::pair(rest.first + 15, rest.second + 15));
  // Released away from the glyph: it comes back up, and nothing closes.
  release(kLeftButton, 300, 100);
  EXPECT_EQ(at(), rest);
  EXPECT_EQ(w.LBLtop.foreColor(), 0xFFFFFFu);
  EXPECT_TRUE(w.loaded());

  moveTo(0, 300, 12);
  EXPECT_FALSE(w.LBLtop.visible() || w.LBLdown.visible()) << "the background puts it out";

  clickClose();
  EXPECT_FALSE(w.loaded());
}

TEST_F(AboutWindow, TheLinksAreBuiltFromTheCaptionsAsTheyStand) {
  setInit("1");
  FRMabout& w = openedWindow();
  EXPECT_EQ(w.LBLcopyRight.mousePointer(), MousePointer::Hand);
  EXPECT_EQ(w.LBLCieName.foreColor(), 0x800080u);
  EXPECT_EQ(w.LBLcopyRight.foreColor(), 0x0000FFu);
  EXPECT_TRUE(w.LBLCieName.font().underline);

  LBLcopyRight_Click(w);
  w.LBLversion.setCaption("2.5");
  LBLcopyRight_Click(w);
  LBLCieName_Click(w);
  const std::vector<std::string> expected{
      "mailto:vantorix@example.org;tolvane@example.org?subject=About Vantorix 1.0.0",
      "mailto:vantorix@example.org;tolvane@example.org?subject=About Vantorix 2.5",
      "https://www.example.org/tolvane/"};
  EXPECT_EQ(toolkit.opened, expected);

  // A link the desktop cannot open changes nothing and says nothing.
  toolkit.openOutcome = OpenOutcome::NoOpener;
  LBLCieName_Click(w);
  EXPECT_TRUE(w.loaded());
  EXPECT_TRUE(toolkit.messages().empty());
}

TEST_F(AboutWindow, TheWindowObjectKeepsItsBandAcrossClosingsAndIsBroughtToTheFrontWhenOpen) {
  setInit("1");
  int reentered = -1;
  clock.schedule(1000 + 200 + 200, [&] {
    // "A propos" again while it is open: it only comes to the front.
    const auto before = desktop.find(window().hWnd())->activations;
    ShowAboutModal(app);
    reentered = desktop.find(window().hWnd())->activations - before;
  });
  clock.schedule(1500, [&] { clickClose(); });
  ShowAboutModal(app);
  EXPECT_EQ(reentered, 1);
  EXPECT_EQ(window().nFrame, 3);

  FRMabout& w = openedWindow();
  EXPECT_EQ(band(), 0) << "the layout shows band 0";
  EXPECT_EQ(w.Timer1.interval(), 1000);
  clock.advance(1000);
  EXPECT_EQ(band(), 4) << "the first tick goes on from the band of the last opening";
}

}  // namespace
}  // namespace vantorix::test
