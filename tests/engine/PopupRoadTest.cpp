// The whole road of one pop-up, from its opening to the learned size.
#include "tests/engine/EngineFixture.h"

namespace vantorix::test {
namespace {

using PopupRoad = EngineFixture;

// Follows one pop-up from the survey through marking, the five-second countdown and the shot, to a
// second window of the same size being shot as soon as it is seen.
TEST_F(PopupRoad, OffreIsMarkedCountedDownShotAndItsSizeLearned) {
  app.vars.nHits = 7;
  // Width 300 and height 200, at left 200 and top 120.
  const WindowHandle offre = browser("Offre", 300, 200, 200, 120);

  tick();
  // Survey records are keyed by the handle's digits followed by "hwnd".
  const auto record = app.vars.colIEwindows->Item(std::to_string(offre) + "hwnd");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Title, "Offre");
  EXPECT_EQ(record->Width, 300);
  EXPECT_EQ(record->Height, 200);

  frmKill* marker = markerFor(offre);
  ASSERT_NE(marker, nullptr);
  // The marker sits 4 past the window's left and top edges, scaled by 15, and is 960 by 960 in
  // those units.
  EXPECT_EQ(marker->left(), (200 + 4) * 15);
  EXPECT_EQ(marker->top(), (120 + 4) * 15);
  EXPECT_EQ(marker->width(), 960);
  EXPECT_EQ(marker->height(), 960);
  EXPECT_TRUE(marker->visible());
  EXPECT_TRUE(app.vars.colMarked.Item(std::to_string(offre) + "hwnd").has_value());
  const sim::SimWindow* markerWindow = desktop.find(marker->hWnd());
  ASSERT_NE(markerWindow, nullptr);
  // It is topmost and first in the stacking order, but it does not take activation from the user's
  // window.
  EXPECT_TRUE(markerWindow->topmost);
  EXPECT_FALSE(markerWindow->activated);
  EXPECT_EQ(desktop.stacking().front(), marker->hWnd());

  std::vector<std::string> labels{marker->lblTime.caption()};
  // Ticks one to four only count down, from 5 down to 1.
  for (int second = 1; second <= 4; ++second) {
    tick();
    labels.push_back(marker->lblTime.caption());
    EXPECT_EQ(closeRequests(offre), 0) << "shot early, after " << second << " s";
  }
  // The fifth tick shoots; the marker's label has turned to 0 when the shot sounds.
  sound.onPlay = [&] { labels.push_back(marker->lblTime.caption()); };
  tick();
  sound.onPlay = nullptr;
  EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));

  EXPECT_EQ(closeRequests(offre), 1);
  EXPECT_EQ(desktop.find(offre), nullptr);
  EXPECT_EQ(app.main.lstKill.items(), std::vector<std::string>{"300-200 Offre"});
  // The size key "300-200" is learned with the value 1, and the hit count, its label and the tray
  // tooltip all move from 7 to 8.
  EXPECT_EQ(app.vars.colKill.Item("300-200"), 1);
  EXPECT_EQ(app.vars.nHits, 8);
  EXPECT_EQ(app.main.lblHits.caption(), "8 Hits");
  EXPECT_EQ(tray->toolTip, "8 Hits");
  EXPECT_EQ(sound.played, std::vector<std::string>{"/sounds/Shoot.wav"});
  EXPECT_EQ(app.vars.colMarked.Count(), 0u);
  EXPECT_TRUE(app.markers().empty());

  // The learned size is shot on the first tick with no marker, and it adds no second kill entry.
  const WindowHandle promo = browser("Promo", 300, 200, 10, 10);
  tick();
  EXPECT_EQ(closeRequests(promo), 1);
  EXPECT_EQ(markerFor(promo), nullptr);
  EXPECT_EQ(app.vars.nHits, 9);
  EXPECT_EQ(app.main.lstKill.listCount(), 1);
}

}  // namespace
}  // namespace vantorix::test
