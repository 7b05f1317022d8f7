/*
 * Follows a battle from its start to its result: spawning, start markers, success, failure,
 * revival, campaign progress, pausing and the panel buttons. The tests store level and progress
 * first, call startBattle, and then write the static fields of GUI_Controller, such as
 * KilledAnimals and missionrelive, in place of real shooting and dying. Stepping the engine lets
 * the components react to those fields. Where a delay matters, the checks fall shortly before and
 * shortly after the moment it ends.
 */
#include "tests/battle/battle_fixture.h"

using engine::PlayerPrefs;
using test::BattleTest;

TEST_F(BattleTest, KillTargetByLevel) {
  struct Case {
    int stored, target;
  };
  // A fresh store (0) plays level 1; past 20 plays level 20.
  for (Case c : {Case{1, 6}, Case{2, 9}, Case{3, 10}, Case{20, 27}, Case{0, 6}, Case{25, 27}}) {
    PlayerPrefs::setInt("currentLevel", c.stored);
    startBattle();
    EXPECT_EQ(GameController::enemiesShouldDie, c.target) << "level " << c.stored;
    // All the enemies of the level stand in the scene after the first frame, so the tagged count
    // equals the target.
    EXPECT_EQ(countTagged("Flesh"), c.target) << "level " << c.stored;
  }
}

TEST_F(BattleTest, StartMarkerByLevel) {
  struct Case {
    int level, marker;
  };
  // The cases fit marker level - 1 up to level 11 and level - 11 from level 12 on: level 11 uses
  // marker 10, level 12 goes back to marker 1 and level 20 uses marker 9. Every index stays within
  // the eleven markers.
  for (Case c : {Case{2, 1}, Case{11, 10}, Case{12, 1}, Case{20, 9}}) {
    PlayerPrefs::setInt("currentLevel", c.level);
    startBattle();
    EXPECT_FLOAT_EQ(player()->transform().position().x, c.marker * 10.0f) << "level " << c.level;
  }
}

TEST_F(BattleTest, SpawnerTakesOnlyTheFirstTemplates) {
  // Ten templates for a target of six leave four over, which must not be spawned.
  setup.packSize = 10;
  PlayerPrefs::setInt("currentLevel", 1);
  startBattle();
  EXPECT_EQ(countTagged("Flesh"), 6);
  EXPECT_EQ(controller()->enemiesGenerated, 6);
  EXPECT_EQ(controller()->generatedInThisWave, 0);
  // The first six, in order: their x positions are 10..15.
  float maxX = 0;
  for (auto* go : e.findGameObjectsWithTag("Flesh"))
    maxX = std::max(maxX, go->transform().position().x);
  // The sixth template has index 5 and stands at 10 + 5. A seventh soldier would raise the maximum
  // to 16.
  EXPECT_FLOAT_EQ(maxX, 15.0f);
}

TEST_F(BattleTest, StartMarkersGoAfterFiveSeconds) {
  startBattle();
  // startBattle has already run one frame, so this check falls at about 4.92 s and the next at
  // about 5.12 s, on either side of the five seconds.
  stepSeconds(4.9);
  EXPECT_NE(e.find("Start0"), nullptr);
  stepSeconds(0.2);
  EXPECT_EQ(e.find("Start0"), nullptr);
}

TEST_F(BattleTest, SuccessOneSecondAfterTheTargetKillPaysOnce) {
  PlayerPrefs::setInt("currentLevel", 2);
  startBattle();
  GUI_Controller::KilledAnimals = 9;
  // The target is met at once, but the panel and the pay wait a second: nothing at 0.5 s, both at
  // 1.1 s.
  stepSeconds(0.5);
  EXPECT_FALSE(open(hud()->pannelSuccess));
  EXPECT_EQ(PlayerPrefs::getInt("Cash"), 0);
  stepSeconds(0.6);
  EXPECT_TRUE(open(hud()->pannelSuccess));
  EXPECT_EQ(PlayerPrefs::getInt("Cash"), 60);
  EXPECT_TRUE(GUI_Controller::missionSuccess);
  EXPECT_FALSE(GUI_Controller::resume);
  GUI_Controller::KilledAnimals = 12;  // kills after the target change nothing
  stepSeconds(2);
  EXPECT_EQ(PlayerPrefs::getInt("Cash"), 60);
  auto calls = adCalls();
  // The step of two more seconds lies before this count, so it also shows that the interstitial is
  // not asked for again on later frames.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowInsertAd 122"), 1);
  auto rating = std::find(calls.begin(), calls.end(), "setHaoPingPanle");
  auto interstitial = std::find(calls.begin(), calls.end(), "ShowInsertAd 122");
  // A rating request that is absent would give end(), which is not less than the interstitial's
  // position, so this also proves that the request was made.
  EXPECT_LT(rating, interstitial);
}

TEST_F(BattleTest, FailureAfterDeathStoresKillsAndAsksInterstitial123) {
  startBattle();
  GUI_Controller::KilledAnimals = 5;
  GUI_Controller::missionrelive = true;  // what the death fade sets
  GUI_Controller::resume = false;
  // The first step turns missionrelive into missionfailed and stores the kills. The panel is
  // checked only after a second step.
  e.step();
  EXPECT_TRUE(GUI_Controller::missionfailed);
  EXPECT_FALSE(GUI_Controller::missionrelive);
  EXPECT_EQ(PlayerPrefs::getInt("RecivesPlayerKillNum"), 5);
  auto calls = adCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowInsertAd 123"), 1);
  e.step();
  EXPECT_TRUE(open(hud()->pannelFail));
  EXPECT_FALSE(hud()->joystick->activeSelf());
}

TEST_F(BattleTest, FailurePanelWaitsWhileShowAdIsSet) {
  // With ShowAd at 1 the mission still counts as failed, but the panel stays shut. Closing the
  // revive offer puts the key back to 0.
  PlayerPrefs::setInt("ShowAd", 1);
  startBattle();
  GUI_Controller::missionrelive = true;
  GUI_Controller::resume = false;
  e.step(3);
  EXPECT_TRUE(GUI_Controller::missionfailed);
  EXPECT_FALSE(open(hud()->pannelFail));
}

TEST_F(BattleTest, ReviveReloadKeepsTheKills) {
  PlayerPrefs::setInt("currentLevel", 2);
  startBattle();
  GUI_Controller::KilledAnimals = 4;
  GUI_Controller::missionrelive = true;
  e.step();
  relive()->LoadAD();
  // The steps cover the reload asked for by LoadAD and the start of the new scene, which brings
  // the four kills back.
  e.step(2);
  EXPECT_EQ(GUI_Controller::KilledAnimals, 4);
  EXPECT_EQ(PlayerPrefs::getInt("RelivePlayerOk"), 0);
  EXPECT_FALSE(GUI_Controller::missionfailed);
  // Level 2 needs nine kills, so success here shows that the restored count goes on towards the
  // same target instead of starting over.
  GUI_Controller::KilledAnimals = 9;  // the ninth kill counted from the restored four
  stepSeconds(1.1);
  EXPECT_TRUE(GUI_Controller::missionSuccess);
}

TEST_F(BattleTest, ClosingTheReviveDropsTheKills) {
  startBattle();
  GUI_Controller::KilledAnimals = 4;
  GUI_Controller::missionrelive = true;
  GUI_Controller::resume = false;
  e.step();
  relive()->CloseRelivePackage();
  e.step();
  EXPECT_EQ(PlayerPrefs::getInt("ShowAd"), 0);
  EXPECT_TRUE(open(hud()->pannelFail));
  hud()->Restart();
  // A plain restart begins at zero kills, unlike the reload after a revive.
  e.step(2);
  EXPECT_EQ(GUI_Controller::KilledAnimals, 0);
}

TEST_F(BattleTest, NextLevelStopsAtTwenty) {
  struct Case {
    int level, after;
  };
  for (Case c : {Case{19, 20}, Case{20, 20}}) {
    PlayerPrefs::setInt("currentLevel", c.level);
    startBattle();
    // The count is taken after startBattle, so only a load caused by NextLevel shows in the
    // difference: one from level 19, none from level 20.
    std::uint64_t loads = e.sceneLoadCount();
    hud()->NextLevel();
    e.step();
    EXPECT_EQ(PlayerPrefs::getInt("currentLevel"), c.after);
    EXPECT_EQ(e.sceneLoadCount() - loads, c.level < 20 ? 1u : 0u);
  }
}

TEST_F(BattleTest, CampaignProgressByScene) {
  struct Case {
    const char* scene;
    int level, stored, after;
  };
  const Case cases[] = {
      {"GamePlay1", 5, 3, 4},  // level at or above the stored value: one step up
      {"GamePlay1", 3, 5, 5},  // an older level changes nothing
      {"GamePlay1", 3, 3, 4},
      {"GamePlay2", 3, 3, 4},  // campaigns 2..5 need exactly the stored level
      {"GamePlay2", 5, 3, 3},
  };
  for (const Case& c : cases) {
    // Character 8 of the scene name is the campaign digit, so "GamePlay2" gives the key
    // "campaign2Completed".
    std::string key = std::string("campaign") + c.scene[8] + "Completed";
    PlayerPrefs::setInt(key, c.stored);
    PlayerPrefs::setInt("currentLevel", c.level);
    startBattle(c.scene);
    // A hundred kills exceed the largest target of 27, so the battle is won at whatever level the
    // case sets.
    GUI_Controller::KilledAnimals = 100;
    stepSeconds(1.2);
    EXPECT_EQ(PlayerPrefs::getInt(key), c.after) << c.scene << " level " << c.level;
  }
}

TEST_F(BattleTest, PauseStopsGameTimeAndTheHealthPackTimer) {
  startBattle();
  // The pack returns after 30 s of game time. Ten seconds pass here and 19.9 after the pause,
  // which leaves it hidden at 29.9 s, and the last 0.2 s bring it back. The 60 s stepped while
  // paused must add nothing.
  healthPack()->health->setActive(false);  // taken
  stepSeconds(10);
  hud()->PauseClick();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(open(hud()->pannelPause));
  float before = controller()->healthRefreshTimer;
  stepSeconds(60);
  EXPECT_FLOAT_EQ(controller()->healthRefreshTimer, before);
  EXPECT_FALSE(healthPack()->health->activeSelf());
  hud()->ResumClick();
  stepSeconds(19.9);
  EXPECT_FALSE(healthPack()->health->activeSelf());
  stepSeconds(0.2);
  EXPECT_TRUE(healthPack()->health->activeSelf());
  auto calls = adCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowInsertAd 121"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowBanner 1"), calls.end());
}

TEST_F(BattleTest, GoBackMenuClearsBlipsAndAsks124) {
  startBattle();
  stepSeconds(0.1);
  // Blips must exist before the button is pressed, or the zero count in the menu would prove
  // nothing.
  EXPECT_GT(countTagged("radarprefab"), 0);
  hud()->GoBackMenu();
  e.step();
  EXPECT_EQ(e.activeScene().name(), "MainMenu");
  EXPECT_EQ(countTagged("radarprefab"), 0);
  auto calls = adCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowInsertAd 124"), 1);
}

TEST_F(BattleTest, DoubleRewardPaysSixtyMore) {
  startBattle();
  hud()->pannelDouble->setActive(true);
  hud()->GetDoubleCash();
  // The store starts empty and no battle was won here, so Cash holds only the extra 60, while the
  // text shows the full 120.
  EXPECT_EQ(PlayerPrefs::getInt("Cash"), 60);
  EXPECT_EQ(hud()->reward->text, "120");
  EXPECT_FALSE(open(hud()->pannelDouble));
  EXPECT_TRUE(open(hud()->tip));
  EXPECT_EQ(hud()->tip->getComponentInChildren<engine::UIText>(true)->text, "恭喜您获得双倍奖励");
}

TEST_F(BattleTest, KillTextsFollowTheRecord) {
  PlayerPrefs::setInt("currentLevel", 2);
  startBattle();
  GUI_Controller::KilledAnimals = 3;
  e.step();
  EXPECT_EQ(hud()->needKill->text, "9");
  EXPECT_EQ(hud()->currentKill->text, "3");
}

TEST_F(BattleTest, HintsAndTheirTexts) {
  startBattle();
  GUI_Controller* h = hud();
  // The hint is picked when the battle starts, so only its range is checked. The test then sets
  // the number by hand to get known texts.
  EXPECT_GE(h->hintno, 1);
  EXPECT_LE(h->hintno, 6);
  h->hintno = 6;
  EXPECT_EQ(h->currentHint(), "真正的士兵永不放弃。");
  h->hintno = 3;
  EXPECT_EQ(h->currentHint(), "步枪比手枪威力大，\n尽可能多地使用它们。");
}
