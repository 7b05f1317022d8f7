// The main menu itself: its visit counter, the store pages, the delayed buttons, and the state
// it finds when a battle hands back to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/gui_controller.h"
#include "frontend/delayed_buttons.h"
#include "frontend/menu_controller1.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "tests/frontend/menu_run.h"
#include "tests/support/log_capture.h"

namespace {

using test::MenuRun;

TEST(Menu, TheVisitCounterCyclesOneTwoZero) {
  MenuRun run;
  std::vector<int> seen;
  for (int visit = 0; visit < 4; ++visit) {
    run.load("MainMenu");
    seen.push_back(run.get("AdsCounter"));
  }
  // The counter starts from an unset 0 and steps as (n + 1) % 3 at each load: 1, 2, 0, then 1
  // again.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST(Menu, RateAndMoreOpenTheStorePages) {
  std::vector<std::string> opened;
  // The opener is global and holds a reference to the local list, so it has to be taken out before
  // the test returns. It answers true to report each page as opened.
  engine::Application::setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  {
    // The inner block ends the run while the opener is still installed, so nothing the game does
    // on its way out reaches another one.
    MenuRun run;
    run.load("MainMenu");
    ASSERT_TRUE(run.tap("评价"));
    ASSERT_TRUE(run.tap("更多游戏"));
  }
  engine::Application::setUrlOpener(nullptr);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], "market://details?id=" + engine::Application::identifier());
  // Searching backwards from position 0 can match at the very start alone, which makes this a
  // prefix test.
  EXPECT_EQ(opened[1].rfind("market://", 0), 0u);
}

TEST(Menu, WithoutThePluginTheVideoBadgeShows) {
  MenuRun run;
  // The capture has to exist before the load, because the message is written while the scene
  // starts.
  test::LogCapture log;
  run.load("Shop");
  EXPECT_TRUE(log.contains("fff indexswithYSXY==0"));
  // Reads the badge's own flag, so the result does not depend on whether its parents are active on
  // the page shown first.
  EXPECT_TRUE(run.find("VideoBadge")->activeSelf());
}

TEST(Menu, DelayedButtonsCallTheControllerByNameAfterTheirDelay) {
  MenuRun run;
  run.load("MainMenu");
  // The buttons sit on an object of their own, which shows that they reach the controller by its
  // object name and not through a shared host.
  engine::GameObject* host = run.engine().createObject("Delayed");
  auto* one = host->addComponent<CustomButton>();
  one->functionname = "ShowGamePlay";
  one->delay = 0.5f;
  auto* three = host->addComponent<custombtn3>();
  // Seven fields receive the same function name, so one click must produce seven separate calls,
  // counted below as seven log lines.
  three->functionname_level2 = three->functionname_level3 = three->functionname_level4 =
      three->functionname_level5 = three->functionname_level6 = three->functionname_level7 =
          three->functionname_level8 = "RestorePressed";
  test::LogCapture log;
  one->Click();
  three->Click();
  // At 0.3 s the 0.5 s delay is still running and the main page must stay. The second step brings
  // the clock to 0.6 s, past the delay.
  run.stepSeconds(0.3);
  EXPECT_TRUE(run.shown("MainGui"));
  run.stepSeconds(0.3);
  EXPECT_FALSE(run.shown("MainGui"));
  EXPECT_TRUE(run.shown("MapPage"));
  int restores = 0;
  for (const std::string& line : log.lines) restores += line == "restore pressed";
  EXPECT_EQ(restores, 7);
}

TEST(Menu, ADelayedButtonWithoutItsReceiverSaysSo) {
  MenuRun run;
  run.load("Shop");
  // The receiver is looked up by object name, so renaming it makes the lookup fail although the
  // controller component is still in the scene.
  run.find("MenuController")->setName("Elsewhere");
  auto* b = run.engine().createObject("Delayed")->addComponent<CustemBtn2>();
  b->functionname = "NextFunction";
  test::LogCapture log;
  b->Click();
  run.stepSeconds(0.1);
  EXPECT_TRUE(log.contains("Delay Function Called"));
  EXPECT_TRUE(log.contains("no \"MenuController\""));
}

// However a battle hands back to the menu (its pause panel's home button, or a load with the
// time still stopped), the menu runs and no fade of the battle is left over it.
TEST(Menu, LeavingABattleAlwaysFindsTheMenuRunning) {
  for (bool fromPause : {true, false}) {
    SCOPED_TRACE(fromPause ? "pause panel" : "stopped time");
    MenuRun run;
    run.load("MainMenu");
    run.load("GamePlay1");
    run.stepSeconds(0.2);  // the level's fade-in is still on the screen
    // Without a fade present here, the later check that none is left would pass without proving
    // anything.
    ASSERT_FALSE(run.engine().findGameObjectsWithTag("fadein").empty());
    if (fromPause) {
      GUI_Controller* hud = run.engine().findObjectOfType<GUI_Controller>();
      ASSERT_NE(hud, nullptr);
      hud->PauseClick();
      ASSERT_EQ(engine::Time::timeScale(), 0.0f);
      hud->GoBackMenu();
    } else {
      // This branch skips the pause panel, so nothing in the battle gets a chance to restart the
      // time. The menu has to do it by itself.
      engine::Time::setTimeScale(0);
      run.engine().loadScene("MainMenu");
    }
    // Stepping counts frames, which go on even at time scale 0, so the requested scene load can
    // take place and the menu can start.
    run.engine().step(2);
    ASSERT_EQ(run.scene(), "MainMenu");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(run.engine().findGameObjectsWithTag("fadein").empty());
    EXPECT_TRUE(run.tap("开始游戏"));
  }
}

}  // namespace
