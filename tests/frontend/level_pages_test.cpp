// The map and level pages as a player uses them: the way to a level, the start, the campaign tabs.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/campaign_tabs.h"
#include "frontend/level_selection.h"
#include "platform/core/game_object.h"
#include "tests/frontend/menu_run.h"

namespace {

using test::MenuRun;

// Expects the main menu in front and leaves the level page there, checking at each hop that the
// page left behind is hidden. An ASSERT in a void helper returns from the helper alone, so after a
// failed tap the calling test still runs on.
void toLevelPage(MenuRun& run) {
  ASSERT_TRUE(run.tap("开始游戏"));
  EXPECT_TRUE(run.shown("MapPage"));
  EXPECT_FALSE(run.shown("MainGui"));
  ASSERT_TRUE(run.tap("进入"));
  EXPECT_TRUE(run.shown("LevelPage"));
  EXPECT_FALSE(run.shown("MapPage"));
}

// The main menu loaded afresh, and its way to the level page taken.
void openLevelPage(MenuRun& run) {
  run.load("MainMenu");
  toLevelPage(run);
}

TEST(LevelPages, ALevelButtonStoresItsLevelAndStartLoadsTheBattleASecondLater) {
  MenuRun run;
  // The stored number is the highest open level: 5 opens levels 1 to 5, so level 4 can be tapped,
  // and level 6 keeps its lock.
  run.set("campaign1Completed", 5);
  openLevelPage(run);
  ASSERT_TRUE(run.tap("4"));
  EXPECT_EQ(run.get("currentLevel"), 4);
  EXPECT_TRUE(run.shown("C1Chosen4"));
  ASSERT_TRUE(run.tap("开始"));
  EXPECT_TRUE(run.shown("LoadingCover"));
  // The two steps bracket the one second delay: at 0.9 s the menu must still be there, at 1.1 s
  // the battle must have replaced it.
  run.stepSeconds(0.9);
  EXPECT_EQ(run.scene(), "MainMenu");
  run.stepSeconds(0.2);
  EXPECT_EQ(run.scene(), "GamePlay1");
  EXPECT_EQ(run.get("currentLevel"), 4);
}

TEST(LevelPages, StartWithoutAChosenLevelStartsNothingAndLeavesThePageUsable) {
  MenuRun run;
  openLevelPage(run);
  ASSERT_TRUE(run.tap("开始"));
  EXPECT_TRUE(run.shown("ChooseLevelTip"));
  EXPECT_FALSE(run.shown("LoadingCover"));
  // Three seconds outlast both the tip and the one second a real start takes, so a load begun by
  // mistake would show in the scene name.
  run.stepSeconds(3);
  EXPECT_EQ(run.scene(), "MainMenu");
  EXPECT_FALSE(run.shown("ChooseLevelTip"));
  // A start uses up the choice: a second start needs a new one.
  ASSERT_TRUE(run.tap("1"));
  ASSERT_TRUE(run.tap("开始"));
  // The flag is class-wide and says that a choice is waiting. Start clears it, which is why the
  // next start needs another tap on a level.
  EXPECT_FALSE(LevelSelection::click);
}

TEST(LevelPages, LockedLevelsTakeNoTapsAndOnlyTheLastChoiceIsHighlighted) {
  MenuRun run;
  run.set("campaign1Completed", 3);
  openLevelPage(run);
  EXPECT_FALSE(run.tap("4"));  // under its lock
  // A preference never written reads 0, so 0 means that the tap on the locked level stored
  // nothing.
  EXPECT_EQ(run.get("currentLevel"), 0);
  ASSERT_TRUE(run.tap("2"));
  ASSERT_TRUE(run.tap("3"));
  // The repeated tap checks that choosing the same level again keeps its highlight instead of
  // toggling it off.
  ASSERT_TRUE(run.tap("3"));
  EXPECT_EQ(run.get("currentLevel"), 3);
  EXPECT_FALSE(run.shown("C1Chosen2"));
  EXPECT_TRUE(run.shown("C1Chosen3"));
}

TEST(LevelPages, BackButtonsLeadToThePageBefore) {
  MenuRun run;
  openLevelPage(run);
  ASSERT_TRUE(run.tap("LevelBack"));
  EXPECT_TRUE(run.shown("MapPage"));
  ASSERT_TRUE(run.tap("MapBack"));
  EXPECT_TRUE(run.shown("MainGui"));
  // The settings panel works again after the round trip.
  ASSERT_TRUE(run.tap("设置"));
  run.stepSeconds(0.5);
  EXPECT_TRUE(run.shown("SettingWindow"));
}

TEST(LevelPages, PlayFreelyOpensTheWholeFirstCampaign) {
  MenuRun run;
  run.set("campaign1Completed", 5);
  openLevelPage(run);
  EXPECT_TRUE(run.shown("PlayFreely"));
  EXPECT_TRUE(run.shown("C1Lock6"));
  ASSERT_TRUE(run.tap("免费领取"));
  EXPECT_EQ(run.get("campaign1Completed"), 16);
  EXPECT_FALSE(run.shown("PlayFreely"));
  // Level 16 is the last of the campaign, and the gift writes 16 at once, so the locks must go
  // without a reload of the scene.
  for (int k = 1; k <= 16; ++k) EXPECT_FALSE(run.shown("C1Lock" + std::to_string(k))) << k;
  EXPECT_TRUE(run.tap("16"));
  // The next visit does not offer it again.
  openLevelPage(run);
  EXPECT_FALSE(run.shown("PlayFreely"));
}

// The local x of a campaign's panel: about 0 when it is in front, beyond 1000 when it waits off to
// the right. The scene with the panels must be loaded, since the found object is used without a
// null check.
float panelX(MenuRun& run, int campaign) {
  return run.find("Campaign" + std::to_string(campaign) + "Levels")->transform().localPosition().x;
}

TEST(LevelPages, CampaignTabsSlideTheirPanelsInAndOut) {
  MenuRun run;
  openLevelPage(run);
  EXPECT_EQ(Compaign1Controller::compaingSelected, 1);
  EXPECT_GT(panelX(run, 2), 1000);
  EXPECT_FALSE(run.shown("Campaign2LevelsContent"));
  ASSERT_TRUE(run.tap("战役二"));
  run.stepSeconds(0.5);
  EXPECT_EQ(Compaign1Controller::compaingSelected, 2);
  EXPECT_NEAR(panelX(run, 2), 0, 1);
  EXPECT_TRUE(run.shown("Campaign2LevelsContent"));
  // Campaign 2 starts at level 1 only; its button is the one a tap on "1" reaches now.
  EXPECT_EQ(run.get("campaign2Completed"), 1);
  EXPECT_TRUE(run.shown("C2Lock2"));
  ASSERT_TRUE(run.tap("1"));
  EXPECT_TRUE(run.shown("C2Chosen1"));
  // Leaving the page and coming back keeps the campaign in front.
  ASSERT_TRUE(run.tap("LevelBack"));
  ASSERT_TRUE(run.tap("进入"));
  // No time is stepped after the tap, so the panel must already stand in place and not slide in
  // again.
  EXPECT_NEAR(panelX(run, 2), 0, 1);
  ASSERT_TRUE(run.tap("战役一"));
  run.stepSeconds(0.5);
  EXPECT_EQ(Compaign1Controller::compaingSelected, 1);
  EXPECT_GT(panelX(run, 2), 1000);
}

TEST(LevelPages, TheThirdAndFourthTabsOpenOnlyAfterLevel20OfTheSecondCampaign) {
  // The two values sit on either side of the limit: with 20 the tabs stay shut, with 21, which
  // means level 20 has been won, they open.
  for (int progress : {20, 21}) {
    SCOPED_TRACE(progress);
    MenuRun run;
    run.set("campaign2Completed", progress);
    openLevelPage(run);
    const bool open = progress > 20;
    for (const char* tab : {"战役三", "战役四"}) {
      ASSERT_TRUE(run.tap(tab));
      run.stepSeconds(0.5);
      // Both tabs lead to the same place: the fourth also selects campaign 3. While locked, the
      // selection stays at 1 and the tip appears instead.
      EXPECT_EQ(Compaign1Controller::compaingSelected, open ? 3 : 1);
      EXPECT_EQ(run.shown("Campaign3LevelsContent"), open);
      EXPECT_EQ(run.shown("CampaignLockedTip"), !open);
    }
  }
}

TEST(LevelPages, OpeningTheSettingsSendsTheCampaignInFrontAway) {
  MenuRun run;
  openLevelPage(run);
  ASSERT_TRUE(run.tap("战役二"));
  run.stepSeconds(0.5);
  ASSERT_TRUE(run.tap("LevelBack"));
  ASSERT_TRUE(run.tap("MapBack"));
  ASSERT_TRUE(run.tap("设置"));
  run.stepSeconds(0.5);
  ASSERT_TRUE(run.tap("SettingClose"));
  EXPECT_EQ(Compaign1Controller::compaingSelected, 1);
  // The settings panel needs this time to shrink away, as it covers the start button while it is
  // up.
  run.stepSeconds(0.5);
  toLevelPage(run);
  run.stepSeconds(0.5);
  EXPECT_GT(panelX(run, 2), 1000);
  EXPECT_FALSE(run.shown("Campaign2LevelsContent"));
}

}  // namespace
