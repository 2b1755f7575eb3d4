/*
 * Tests how one survey tick judges browser windows on the simulated desktop, taking them from the
 * topmost down. A window whose size is in the kill table is asked to close and counted, and a
 * window inside the design band gets a marker. A spared title ends the tick, and at most one
 * window is shot per tick. Windows opened later lie above earlier ones, which fixes the order
 * every expectation assumes.
 */
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace vantorix::test {
namespace {

using Judgement = EngineFixture;

TEST_F(Judgement, TheBandIsStrictOnEveryBound) {
  struct Case {
    int width, height;
    bool marked;
  };
  // Design band: height 50..300, width 100..500.
  const Case cases[] = {{300, 200, true}, {500, 200, false}, {300, 300, false}, {100, 200, false},
                        {101, 51, true},  {499, 299, true},  {300, 50, false},  {501, 200, false}};
  for (const auto& c : cases) {
    const WindowHandle window = browser("Pub", c.width, c.height);
    tick();
    EXPECT_EQ(markerFor(window) != nullptr, c.marked) << c.width << " x " << c.height;
    EXPECT_EQ(closeRequests(window), 0);
    // Unloads the marker, closes the window and ticks once more, so each case starts on an empty
    // desktop.
    if (frmKill* marker = markerFor(window)) marker->unload();
    desktop.close(window);
    tick();
  }
}

TEST_F(Judgement, AnEmptiedBoundOrOneBeingTypedRestrictsNothing) {
  // The field refuses other text as it is typed; an emptied field stays empty,
  // and so does a lone sign until a digit follows.
  for (const char* bound : {"", "-"}) {
    // With the upper height bound "" or "-", even the 5000-high window is marked.
    app.main.txtHmax.setText(bound);
    const WindowHandle tall = browser("Haute", 300, 5000);
    const WindowHandle flat = browser("Plate", 300, 50);
    tick();
    EXPECT_NE(markerFor(tall), nullptr) << '"' << bound << '"';
    EXPECT_EQ(markerFor(flat), nullptr) << "the lower bound still holds";
    desktop.close(tall);
    desktop.close(flat);
    tick();
  }
}

TEST_F(Judgement, ASparedWindowInFrontEndsEveryTickAtItself) {
  const WindowHandle behind = browser("Derrière", 300, 200);
  app.vars.colDont.Add("no", "DEVANT");  // spared in another letter case
  const WindowHandle front = browser("Devant", 300, 200);
  app.vars.colKill.Add(1, "300-200");
  // Front is spared at every tick and ends it. Behind's size 300-200 is in the kill table, yet it
  // is never shot or marked, and the menu lists only Devant.
  tick(3);
  EXPECT_EQ(closeRequests(front), 0);
  EXPECT_EQ(closeRequests(behind), 0);
  EXPECT_EQ(markerFor(behind), nullptr);
  EXPECT_EQ(visibleMenuCaptions(), std::vector<std::string>{"Devant"});

  desktop.close(front);
  tick();
  // Once the spared window is gone, the tick reaches behind and shoots it.
  EXPECT_EQ(closeRequests(behind), 1);
}

TEST_F(Judgement, ToutesShootsOneWindowPerTickTopmostFirst) {
  // With this box on, every window is shot whatever its size, one per tick and topmost first, and
  // nothing is added to the kill list.
  app.main.chkToutes.setValue(1);
  const WindowHandle lower = browser("Grande", 1200, 900);
  const WindowHandle upper = browser("Petite", 10, 10);
  tick();
  EXPECT_EQ(closeRequests(upper), 1);
  EXPECT_EQ(closeRequests(lower), 0);
  tick();
  EXPECT_EQ(closeRequests(lower), 1);
  EXPECT_EQ(app.vars.nHits, 2);
  EXPECT_EQ(sound.played.size(), 2u);
  EXPECT_TRUE(app.main.lstKill.items().empty());
}

TEST_F(Judgement, AWindowIgnoringTheCloseRequestIsShotAndCountedAtEveryTick) {
  app.vars.colKill.Add(1, "640-480");
  const WindowHandle stubborn = browser("Têtue", 640, 480);
  // ignoresClose keeps the window open, so each tick finds it again and shoots it again.
  desktop.find(stubborn)->ignoresClose = true;
  tick(3);
  EXPECT_EQ(closeRequests(stubborn), 3);
  EXPECT_EQ(app.vars.nHits, 3);
  EXPECT_EQ(sound.played.size(), 3u);
}

TEST_F(Judgement, AMarkedWindowIsShotAtOnceWhenItsSizeEntersTheKillTable) {
  const WindowHandle marked = browser("Marquée", 300, 200);
  desktop.find(marked)->ignoresClose = true;
  tick();
  ASSERT_NE(markerFor(marked), nullptr);
  tick();
  EXPECT_EQ(closeRequests(marked), 0) << "a marker protects its window from a second judgement";

  // Once the marked window's size is in the table, the next tick shoots it despite its marker.
  app.vars.colKill.Add(1, "300-200");
  tick();
  EXPECT_EQ(closeRequests(marked), 1);
  EXPECT_NE(markerFor(marked), nullptr) << "the marker keeps counting";
  tick(3);
  // Shot at once at each tick, and once more by the marker at its fifth tick.
  EXPECT_EQ(closeRequests(marked), 5);
  EXPECT_EQ(markerFor(marked), nullptr);
}

TEST_F(Judgement, OneTickMarksEveryCandidateButShootsAtMostOne) {
  app.vars.colKill.Add(1, "222-111");
  const WindowHandle killA = browser("KA", 222, 111);
  const WindowHandle killB = browser("KB", 222, 111);
  const WindowHandle candidateA = browser("CA", 300, 200);
  const WindowHandle candidateB = browser("CB", 301, 201);
  // From the top the order is CB, CA, KB, KA: both candidates are marked, KB is shot, and the tick
  // stops before KA.
  tick();
  EXPECT_NE(markerFor(candidateA), nullptr);
  EXPECT_NE(markerFor(candidateB), nullptr);
  EXPECT_EQ(closeRequests(killB), 1);
  EXPECT_EQ(closeRequests(killA), 0);
  tick();
  EXPECT_EQ(closeRequests(killA), 0) << "the marked windows above end the tick";
}

TEST_F(Judgement, MonitoringOffOnlyRefreshesTheMenu) {
  app.main.chkEnable.setValue(0);
  app.vars.colKill.Add(1, "640-480");
  const WindowHandle known = browser("Connue", 640, 480);
  const WindowHandle candidate = browser("Candidate", 300, 200);
  tick();
  EXPECT_EQ(closeRequests(known), 0);
  EXPECT_EQ(markerFor(candidate), nullptr);
  // The menu lists the topmost window first, and each entry's tag is its window handle as a
  // decimal string.
  EXPECT_EQ(visibleMenuCaptions(), (std::vector<std::string>{"Candidate", "Connue"}));
  EXPECT_EQ(app.main.mnuIEtitle.element(1)->tag(), std::to_string(known));
}

TEST_F(Judgement, MenuEntriesGrowNeverUnloadAndHideWhenTheWindowsGo) {
  app.main.chkEnable.setValue(0);
  EXPECT_EQ(visibleMenuCaptions(), std::vector<std::string>{});
  const WindowHandle a = browser("A", 10, 10);
  const WindowHandle b = browser("B", 10, 10);
  tick();
  EXPECT_EQ(visibleMenuCaptions(), (std::vector<std::string>{"B", "A"}));
  desktop.close(b);
  tick();
  EXPECT_EQ(visibleMenuCaptions(), std::vector<std::string>{"A"});
  desktop.close(a);
  tick();
  EXPECT_EQ(visibleMenuCaptions(), std::vector<std::string>{});
  // Entries for vanished windows are hidden rather than removed, so the count stays at 2.
  EXPECT_EQ(app.main.mnuIEtitle.count(), 2);
  EXPECT_FALSE(app.main.mnuIEtitle.element(0)->visible());
}

TEST_F(Judgement, TheProgramsOwnWindowsNeverAppearInTheSurveyOrTheMenu) {
  browser("Offre", 300, 200);
  tick();
  ASSERT_EQ(app.markers().size(), 1u);
  const frmKill& marker = *app.markers().front();
  // As the desktop shows them, titled as a browser window would be: the
  // program's own windows are known by their handles, not by their titles.
  desktop.find(marker.hWnd())->title = "Quellar" + kBrowserSuffix;
  // The main window may be absent from the simulated desktop, hence the check.
  if (sim::SimWindow* main = desktop.find(app.main.hWnd()))
    main->title = "Quellar" + kBrowserSuffix;
  tick();
  // Only the Offre window is surveyed, although both of the program's windows now carry browser
  // titles.
  EXPECT_EQ(app.vars.colIEwindows->Count(), 1u);
  for (const auto& w : *app.vars.colIEwindows) {
    EXPECT_NE(w->hWnd, marker.hWnd());
    EXPECT_NE(w->hWnd, app.main.hWnd());
  }
  EXPECT_EQ(visibleMenuCaptions(), std::vector<std::string>{"Offre"});
  EXPECT_EQ(app.markers().size(), 1u) << "no marker on a marker";
}

TEST_F(Judgement, NoTitleSizeOrFieldTextCrashesTheTick) {
  // Titles with invalid UTF-8, NULs, 5000 characters or a cut multibyte tail. Sizes and positions
  // cycle through the int extremes, with left and top two steps apart, so they vary independently
  // of size.
  const std::string titles[] = {"\xff\xfe\xfd", std::string(5000, 'x'), "\xc3", "\0\0\0",
                                "- Microsoft Internet Explorer\xe2\x82"};
  const int extremes[] = {INT32_MIN, -1, 0, 1, INT32_MAX};
  int i = 0;
  for (const std::string& title : titles) {
    for (int size : extremes) {
      const int left = extremes[i % 5];
      const int top = extremes[(i + 2) % 5];
      ++i;
      desktop.open(title + kBrowserSuffix, left, top, size, size);
    }
  }
  // Field texts that overflow int or are not numbers; each one is ticked with every odd window
  // present.
  for (const char* text : {"-", "1e400", "\xff", "99999999999", "-2147483648"}) {
    app.main.txtHmin.setText(text);
    app.main.txtLmax.setText(text);
    tick();
  }
  app.main.chkToutes.setValue(1);
  tick(30);
  // Thirty ticks with every window a target, so at least one close request shows the ticks kept
  // running.
  EXPECT_GT(desktop.closeRequests().size(), 0u);
}

}  // namespace
}  // namespace vantorix::test
