// The battle's panels as a player meets them: the one opened last is on top and takes the taps,
// no result is ever paused over, and the reward, the toast and the revive behave.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "battle/gui_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/gui/button_press.h"
#include "platform/gui/gui_module.h"
#include "platform/gui/ui_button.h"
#include "player/fps_player.h"
#include "sdk/ad_call_log.h"
#include "tests/screens/game_run.h"

using test::GameRun;

namespace {

void win(GameRun& run) {
  run.set("RelivePlayerOk", 1);  // a revived battle that already has its kills
  run.set("RecivesPlayerKillNum", 99);
  run.load("GamePlay1");
  run.stepSeconds(2);
}

void lose(GameRun& run) {
  run.load("GamePlay1");
  run.stepSeconds(1);
  run.player()->ApplyDamage(150);
  run.stepSeconds(4);  // the death fade, then the failure panel
}

bool offered(GameRun& run, const std::string& label) {
  for (const engine::ScreenButton& b : run.buttons()) {
    if (b.label == label) return true;
  }
  return false;
}

// Presses a button by its object's path, covered or not, as a finger on its centre would.
engine::PressResult pressAt(GameRun& run, const std::string& panel, const std::string& button) {
  engine::GameObject* parent = run.find(panel);
  engine::Transform* child = parent ? parent->transform().find(button) : nullptr;
  auto* component = child ? child->gameObject().getComponent<engine::UIButton>() : nullptr;
  for (const engine::ScreenButton& b : run.buttons()) {
    if (component && b.component == component->id()) return engine::pressButton(run.engine(), b);
  }
  ADD_FAILURE() << panel << "/" << button << " is not listed";
  return {};
}

int adCalls(const std::string& entry) {
  const std::vector<std::string>& log = sdk::adCallLog();
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

}  // namespace

TEST(BattlePanels, ThePanelOpenedLastDrawsAndTakesTapsOnTop) {
  struct Case {
    const char* name;
    std::function<void(GameRun&)> reach;
    const char* opener;         // tapped on the lower panel
    const char* upper;          // the panel it opens
    const char* lower;          // the panel under it
    const char* coveredButton;  // a button of the lower panel that lies under the upper one
  };
  const Case cases[] = {
      {"double reward over success", win, "双倍奖励", "DoublePanel", "SuccessPanel", "Next"},
      {"revive over failure", lose, "复活", "RelivePanel", "FailPanel", "Retry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run(1280, 720);
    c.reach(run);
    ASSERT_TRUE(run.tap(c.opener));
    engine::GameObject* upper = run.find(c.upper);
    engine::GameObject* lower = run.find(c.lower);
    ASSERT_TRUE(upper && lower);
    EXPECT_GT(upper->transform().siblingIndex(), lower->transform().siblingIndex());
    const std::string before = run.snapshot();
    EXPECT_FALSE(pressAt(run, c.lower, c.coveredButton).reached);
    EXPECT_TRUE(run.snapshot() == before) << "a tap went through " << c.upper;
  }
}

TEST(BattlePanels, NoResultIsPausedOver) {
  struct Case {
    const char* name;
    std::function<void(GameRun&)> reach;
  };
  const Case cases[] = {
      {"success", win},
      {"double reward",
       [](GameRun& run) {
         win(run);
         ASSERT_TRUE(run.tap("双倍奖励"));
       }},
      {"failure", lose},
      {"revive",
       [](GameRun& run) {
         lose(run);
         ASSERT_TRUE(run.tap("复活"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run(1280, 720);
    c.reach(run);
    EXPECT_FALSE(offered(run, "暂停"));
    const int pauseAds = adCalls("ShowInsertAd 121");
    run.hud()->PauseClick();  // a stale tap on where the button was
    run.key("escape");
    run.stepSeconds(0.2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(run.hud()->pause);
    EXPECT_FALSE(run.hud()->pannelPause->activeSelf());
    EXPECT_EQ(adCalls("ShowInsertAd 121"), pauseAds);
  }
}

// Escape during the death fade pauses and resumes; once the failure panel is up it does
// nothing, and the touch controls stay away.
TEST(BattlePanels, EscapeAfterDeathLeavesTheFailurePanelAlone) {
  GameRun run(1280, 720);
  run.load("GamePlay1");
  run.stepSeconds(1);
  run.player()->ApplyDamage(150);
  run.key("escape");
  EXPECT_TRUE(run.hud()->pause);
  run.key("escape");
  EXPECT_FALSE(run.hud()->pause);
  run.stepSeconds(4);
  ASSERT_TRUE(run.hud()->pannelFail->activeSelf());
  for (int i = 0; i < 3; ++i) run.key("escape");
  run.stepSeconds(0.2);
  EXPECT_FALSE(GUI_Controller::resume);
  EXPECT_FALSE(run.find("TouchControls"));  // hidden
  EXPECT_TRUE(run.hud()->pannelFail->activeSelf());
  EXPECT_EQ(run.hud()->healthText(), "100 / 0");
  EXPECT_EQ(GUI_Controller::health, -50.0f);  // the stored value stays as it is
}

TEST(BattlePanels, TheDoubleRewardIsTakenOnceAndItsToastGoes) {
  for (const char* taken : {"领取双倍", "关闭"}) {
    SCOPED_TRACE(taken);
    GameRun run(1280, 720);
    win(run);
    ASSERT_EQ(run.get("Cash"), 60);
    ASSERT_TRUE(run.tap("双倍奖励"));
    ASSERT_TRUE(run.tap(taken));
    EXPECT_EQ(run.get("Cash"), 120);
    EXPECT_FALSE(run.hud()->pannelDouble->activeSelf());
    EXPECT_FALSE(offered(run, "双倍奖励")) << "the reward could be taken again";
    EXPECT_TRUE(offered(run, "下一关"));
    ASSERT_TRUE(run.hud()->tip->activeSelf());
    run.stepSeconds(2.5);
    EXPECT_FALSE(run.hud()->tip->activeSelf());
  }
}
