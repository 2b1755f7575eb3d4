/*
 * Checks the effects of a shot: AddKill raises the hit count and writes "N Hits" to both the hit
 * label and the tray tooltip, and SndPlay plays the shot sound only while the silencer box is
 * unchecked.
 */
#include <limits>

#include "engine/ShotEffects.h"
#include "tests/engine/EngineFixture.h"

namespace vantorix::test {
namespace {

using ShotEffects = EngineFixture;

TEST_F(ShotEffects, HitsShowInTheLabelAndTheTrayTooltip) {
  app.vars.nHits = 12;
  app.main.lblHits.setCaption("12 Hits");
  for (int i = 0; i < 3; ++i) AddKill(app);
  EXPECT_EQ(app.main.lblHits.caption(), "15 Hits");
  EXPECT_EQ(tray->toolTip, "15 Hits");
}

// At max - 1, the first AddKill reaches the maximum and updates the texts. The second leaves the
// count at the maximum and touches neither text, so the tooltip has been set exactly once.
TEST_F(ShotEffects, TheCounterStopsAtItsLargestValueLeavingTheTextsAlone) {
  app.vars.nHits = std::numeric_limits<std::int32_t>::max() - 1;
  AddKill(app);
  EXPECT_EQ(app.main.lblHits.caption(), "2147483647 Hits");
  app.main.lblHits.setCaption("translated");
  AddKill(app);
  EXPECT_EQ(app.vars.nHits, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(app.main.lblHits.caption(), "translated");
  EXPECT_EQ(tray->toolTipSets, 1);
}

TEST_F(ShotEffects, TheSilencerMutesTheShotButNotTheCount) {
  // Teaching the size 300-200 makes the window be shot on the first tick.
  app.vars.colKill.Add(1, "300-200");
  app.main.chkSound.setValue(1);
  browser("Offre", 300, 200);
  tick();
  EXPECT_TRUE(sound.played.empty());
  EXPECT_EQ(app.vars.nHits, 1);
  app.main.chkSound.setValue(2);  // grey is silent too
  SndPlay(app);
  EXPECT_TRUE(sound.played.empty());
  app.main.chkSound.setValue(0);
  SndPlay(app);
  EXPECT_EQ(sound.played, std::vector<std::string>{"/sounds/Shoot.wav"});
}

TEST_F(ShotEffects, ARunWithoutHitsLeavesTheTooltipUntouched) {
  // A 900 by 900 window is not shot within three ticks, so there is no hit and the tooltip is
  // never set.
  browser("Offre", 900, 900);
  tick(3);
  EXPECT_EQ(tray->toolTipSets, 0);
}

}  // namespace
}  // namespace vantorix::test
