/*
 * Checks the marker the engine puts on each pop-up it finds: a left-button release on it shoots
 * the window at once, any other button spares the window and records its title, and a countdown
 * that runs out shoots the window. Each test opens simulated browser windows, ticks the clock once
 * so the survey marks them, then acts on the marker or lets more ticks pass. It then reads the
 * kill and spare lists, their collections, the hit count, the sounds played and the set of live
 * markers.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace vantorix::test {
namespace {

// Adds helpers that open and mark a window and release a mouse button on its marker.
class Marker : public EngineFixture {
 protected:
  // Marks a 300 x 200 browser window and returns it with its marker.
  std::pair<WindowHandle, frmKill*> marked(const std::string& name) {
    const WindowHandle window = browser(name, 300, 200);
    // One tick is what runs the survey, so the marker only exists after it.
    tick();
    frmKill* marker = markerFor(window);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function that returns void;
    // callers still check the pointer before using it.
    EXPECT_NE(marker, nullptr);
    return {window, marker};
  }

  void release(frmKill& marker, int button, int x = 100, int y = 500) {
    marker.mouseUpAt(MouseEvent{button, 0, x, y});
    // Runs the pending events so the effects of the release are in place before the caller checks
    // them.
    clock.doEvents();
  }
};

// The kill entry is "width-height title", and both the marked collection and the live markers end
// up empty after the shot.
TEST_F(Marker, ALeftClickShootsAtOnce) {
  const auto [window, marker] = marked("Offre");
  release(*marker, kLeftButton);
  EXPECT_EQ(closeRequests(window), 1);
  EXPECT_EQ(app.main.lstKill.items(), std::vector<std::string>{"300-200 Offre"});
  EXPECT_EQ(app.vars.nHits, 1);
  EXPECT_EQ(sound.played.size(), 1u);
  EXPECT_EQ(app.vars.colMarked.Count(), 0u);
  EXPECT_TRUE(app.markers().empty());
}

// Both titles start with blanks. The spare list keeps one trimmed line per spare, but the
// collection keys on the lower-cased title, so the second spare adds no key.
TEST_F(Marker, AnyOtherButtonSparesTheWindowAndLearnsItsTitle) {
  // Two windows of the same title, spared by the right and the middle button.
  const WindowHandle first = browser("  Amie", 300, 200);
  const WindowHandle second = browser("  Amie", 250, 150);
  tick();
  for (const auto& [window, button] : {std::pair{first, kRightButton}, {second, kMiddleButton}}) {
    frmKill* marker = markerFor(window);
    ASSERT_NE(marker, nullptr);
    release(*marker, button);
    EXPECT_EQ(markerFor(window), nullptr);
  }
  EXPECT_EQ(app.main.lstDont.items(), (std::vector<std::string>{"Amie", "Amie"}));
  EXPECT_EQ(app.vars.colDont.Count(), 1u);
  EXPECT_EQ(app.vars.colDont.Item("amie"), "no");
  EXPECT_TRUE(app.markers().empty());

  // Six ticks is past the default five-second countdown, so a spared window would have been shot
  // by now if sparing had not held.
  tick(6);
  EXPECT_EQ(closeRequests(first) + closeRequests(second), 0);
  EXPECT_NE(desktop.find(first), nullptr);
  EXPECT_EQ(markerFor(first), nullptr) << "spared from the next tick on";
  EXPECT_EQ(app.vars.nHits, 0);
  EXPECT_TRUE(sound.played.empty());
}

// Its title is the browser text alone: the recorded title is empty, and
// sparing it used to add an empty line that spared nothing.
TEST_F(Marker, AWindowTitledWithTheBrowserTextAloneIsSparedForGood) {
  // The title is the browser suffix less its first character, so the survey records it with an
  // empty title.
  const WindowHandle window = desktop.open(kBrowserSuffix.substr(1), 100, 100, 300, 200);
  tick();
  frmKill* marker = markerFor(window);
  ASSERT_NE(marker, nullptr);
  release(*marker, kRightButton);
  EXPECT_EQ(app.main.lstDont.items(), std::vector<std::string>{""});

  // Seven ticks outlast the countdown, so the window was neither marked again nor shot.
  tick(7);
  EXPECT_EQ(markerFor(window), nullptr);
  EXPECT_EQ(closeRequests(window), 0);
}

// A release over the countdown label does nothing with either button: the same marker stays on the
// window and nothing is learned.
TEST_F(Marker, AReleaseOverTheDigitsReachesNobody) {
  const auto [window, marker] = marked("Offre");
  const Label& digits = marker->lblTime;
  release(*marker, kLeftButton, digits.left() + 10, digits.top() + 10);
  release(*marker, kRightButton, digits.left() + 10, digits.top() + 10);
  EXPECT_EQ(closeRequests(window), 0);
  EXPECT_EQ(markerFor(window), marker);
  EXPECT_TRUE(app.main.lstDont.items().empty());
}

TEST_F(Marker, AWindowGoneBeforeTheShotIsStillShotAtAndCountedButNotLearned) {
  const auto [window, marker] = marked("Partie");
  desktop.close(window);
  tick(5);
  // The close request is still sent to the vanished window but is not delivered, yet the hit and
  // the sound count.
  ASSERT_EQ(desktop.closeRequestsTo(window).size(), 1u);
  EXPECT_FALSE(desktop.closeRequestsTo(window).front().delivered);
  EXPECT_EQ(app.vars.nHits, 1);
  EXPECT_EQ(sound.played.size(), 1u);
  EXPECT_TRUE(app.main.lstKill.items().empty());
  EXPECT_EQ(app.vars.colKill.Count(), 0u);
}

// Pages set their titles from script: a pop-up marked while loading may turn
// into a window the user spared, and the browser text may change under a
// marker. Its window is then no longer the pop-up it was marked as.
TEST_F(Marker, AMarkerWhoseWindowIsNoLongerAPopupGoesWithoutAShot) {
  // Each case changes the window or the browser text after marking, so that the window no longer
  // passes as a pop-up when the countdown would end.
  struct Case {
    const char* what;
    std::function<void(WindowHandle)> change;
  };
  const Case cases[] = {
      {"retitled to a spared title",
       [this](WindowHandle window) {
         app.main.lstDont.addItem("Amie");
         // The spared title goes into both the spare list and its collection, as a right-button
         // spare does.
         app.vars.colDont.Add("no", "Amie");
         desktop.find(window)->title = "Amie" + kBrowserSuffix;
       }},
      {"the browser text changed", [this](WindowHandle) { enterBrowserText("- Autre"); }},
      {"the browser text emptied", [this](WindowHandle) { enterBrowserText(""); }},
  };
  for (const auto& c : cases) {
    // Restores the browser text at the start of each round, since two cases change it.
    enterBrowserText(kBrowserSuffix);
    const auto [window, marker] = marked("Chargement");
    ASSERT_NE(marker, nullptr) << c.what;
    c.change(window);
    tick(6);
    EXPECT_EQ(markerFor(window), nullptr) << c.what;
    EXPECT_EQ(closeRequests(window), 0) << c.what;
    EXPECT_TRUE(app.main.lstKill.items().empty()) << c.what;
    EXPECT_EQ(app.vars.nHits, 0) << c.what;
    EXPECT_EQ(app.vars.colMarked.Count(), 0u) << c.what;
    // Closes the window so that it plays no part in the next case.
    desktop.close(window);
  }
}

// Both windows are shot, but they share the size key "300-200", so only one kill entry exists and
// it carries the title "Deux".
TEST_F(Marker, TwoWindowsOfTheSameSizeMakeOneEntryAndTwoHits) {
  const WindowHandle first = browser("Une", 300, 200);
  const WindowHandle second = browser("Deux", 300, 200);
  tick();
  ASSERT_NE(markerFor(first), nullptr);
  ASSERT_NE(markerFor(second), nullptr);
  tick(5);
  EXPECT_EQ(closeRequests(first), 1);
  EXPECT_EQ(closeRequests(second), 1);
  EXPECT_EQ(app.main.lstKill.items(), std::vector<std::string>{"300-200 Deux"});
  EXPECT_EQ(app.vars.nHits, 2);
  EXPECT_EQ(sound.played.size(), 2u);
}

// After two ticks the label reads 5 - 2 = 3. Setting the wait to zero then shoots on the next
// tick. A new window (301 by 201, a size not yet learned) marked with a zero wait shows 0 and is
// shot one tick later.
TEST_F(Marker, TheCountdownFollowsTheWaitSettingAtEveryTick) {
  const auto [window, marker] = marked("Offre");
  tick(2);
  EXPECT_EQ(marker->lblTime.caption(), "3");
  app.vars.nWait = 0;
  tick();
  EXPECT_EQ(closeRequests(window), 1);

  app.vars.nWait = 0;
  const WindowHandle now = browser("Vite", 301, 201);
  tick();
  ASSERT_NE(markerFor(now), nullptr);
  EXPECT_EQ(markerFor(now)->lblTime.caption(), "0");
  tick();
  EXPECT_EQ(closeRequests(now), 1);
}

// Once the window has left the survey, a spare on its still-open marker adds nothing to either
// spare store.
TEST_F(Marker, ASpareAfterTheWindowLeftTheSurveyLearnsNothing) {
  const auto [window, marker] = marked("Offre");
  desktop.close(window);
  tick();
  release(*marker, kRightButton);
  EXPECT_TRUE(app.main.lstDont.items().empty());
  EXPECT_EQ(app.vars.colDont.Count(), 0u);
  EXPECT_TRUE(app.markers().empty());
}

TEST_F(Marker, AnExtremeCountdownSettingNeitherOverflowsNorShoots) {
  // The lowest 32-bit wait is shown as is, and the window is shot on the first tick.
  app.vars.nWait = INT32_MIN;
  const auto [window, marker] = marked("Offre");
  EXPECT_EQ(marker->lblTime.caption(), std::to_string(INT32_MIN));
  // clang 14 cannot capture a structured binding, only a copy of it.
  sound.onPlay = [&, marker = marker] { EXPECT_EQ(marker->lblTime.caption(), "-2147483649"); };
  tick();
  EXPECT_EQ(closeRequests(window), 1);
}

}  // namespace
}  // namespace vantorix::test
