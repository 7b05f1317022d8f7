// The HUD's read-outs and its pause and resume buttons.
#include "tests/battle/battle_fixture.h"

using test::BattleTest;

TEST_F(BattleTest, HealthReadoutStopsAtZero) {
  startBattle();
  struct Case {
    float health;
    const char* shown;
  };
  const Case cases[] = {
      {100, "100 / 100"}, {57.5f, "100 / 57.5"}, {0, "100 / 0"}, {-50, "100 / 0"}};
  for (const Case& c : cases) {
    GUI_Controller::health = c.health;
    EXPECT_EQ(hud()->healthText(), c.shown);
    EXPECT_EQ(GUI_Controller::health, c.health);  // what is stored and compared stays
  }
}

// Resume belongs to the pause panel: over a result it brings neither the battle nor the
// joystick back, and a pause is asked for only while the battle runs.
TEST_F(BattleTest, PauseAndResumeOnlyWhileTheBattleRuns) {
  startBattle();
  hud()->ResumClick();  // not paused: nothing to resume
  EXPECT_FALSE(open(hud()->pannelPause));
  hud()->PauseClick();
  EXPECT_TRUE(hud()->pause);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  hud()->PauseClick();  // already paused
  hud()->ResumClick();
  EXPECT_FALSE(hud()->pause);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(hud()->joystick->activeSelf());

  GUI_Controller::missionrelive = true;  // the death fade has ended
  GUI_Controller::resume = false;
  e.step(2);
  ASSERT_TRUE(open(hud()->pannelFail));
  ASSERT_FALSE(hud()->joystick->activeSelf());
  EXPECT_FALSE(hud()->pauseOffered());
  hud()->PauseClick();
  hud()->ResumClick();
  e.step();
  EXPECT_FALSE(open(hud()->pannelPause));
  EXPECT_FALSE(GUI_Controller::resume);
  EXPECT_FALSE(hud()->joystick->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}
