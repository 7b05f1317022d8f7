// Faults found in review: each case failed before its mend.
#include <climits>

#include "tests/battle/battle_fixture.h"

using engine::PlayerPrefs;
using test::BattleTest;

TEST_F(BattleTest, EveryWayOutOfAPausedBattleRestoresTime) {
  struct Case {
    const char* button;
    void (GUI_Controller::*press)();
  };
  const Case cases[] = {{"GoBackMenu", &GUI_Controller::GoBackMenu},
                        {"Restart", &GUI_Controller::Restart},
                        {"NextLevel", &GUI_Controller::NextLevel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // NextLevel loads a scene only below level 20, so level 3 lets it leave the battle like the
    // other two buttons.
    PlayerPrefs::setInt("currentLevel", 3);
    startBattle();
    hud()->PauseClick();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    (hud()->*c.press)();
    // A scene load asked for by the button takes place during this step, and time must run again
    // after it.
    e.step();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  }
}

TEST_F(BattleTest, CoinsSaturateInsteadOfWrapping) {
  struct Case {
    int before, after;
  };
  // The reward is 60 coins: INT_MAX - 60 lands exactly on the limit, while INT_MAX - 59 would pass
  // it by one and is held there.
  const Case cases[] = {
      {100, 160}, {INT_MAX - 60, INT_MAX}, {INT_MAX - 59, INT_MAX}, {INT_MAX, INT_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    PlayerPrefs::setInt("currentLevel", 2);
    PlayerPrefs::setInt("Cash", c.before);
    startBattle();
    // Nine kills are the target of level 2, and 1.2 s passes the one-second delay before success.
    GUI_Controller::KilledAnimals = 9;
    stepSeconds(1.2);
    ASSERT_TRUE(open(hud()->pannelSuccess));
    EXPECT_EQ(PlayerPrefs::getInt("Cash"), c.after);
    hud()->CloseDoubleCash();  // the double reward saturates the same way
    // From 100 the two payments give 160, then 220. The sum is not computed for INT_MAX, so the
    // expectation itself cannot overflow.
    EXPECT_EQ(PlayerPrefs::getInt("Cash"), c.after == INT_MAX ? INT_MAX : c.after + 60);
  }
}

TEST_F(BattleTest, ADeadPlayerTakesNoHealth) {
  startBattle();
  FPSPlayer* p = player();
  p->ApplyDamage(500);
  ASSERT_LT(p->hitPoints, 1.0f);
  const float dead = p->hitPoints;
  healthPack()->CureHealth();  // the offer panel's button during the death fade
  EXPECT_EQ(p->hitPoints, dead);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // the panel still closes and time runs
}

TEST_F(BattleTest, APackNeverLowersHealth) {
  startBattle();
  // 150 lies above the 100 a pack gives, so it must stay, while 30 below rises to 100.
  player()->hitPoints = 150;
  healthPack()->CureHealth();
  EXPECT_EQ(player()->hitPoints, 150.0f);
  player()->hitPoints = 30;
  healthPack()->CureHealth();
  EXPECT_EQ(player()->hitPoints, 100.0f);
}
