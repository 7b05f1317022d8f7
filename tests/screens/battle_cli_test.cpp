// The real `fps` run headless with scripted taps, as a player (or a bot) plays: a won level's
// double reward, and a revive that keeps the kills.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/fps_run.h"

namespace {

using test::Played;

class BattleCli : public ::testing::Test {
 protected:
  // GamePlay1 with the given `--set`s and input script, for `frames` frames at 60 a second.
  Played play(const std::string& args, const std::string& script, int frames) {
    return test::playGamePlay1(folder.path(), args, script, frames);
  }

  test::TestFolder folder{"fps-battle-cli-"};
};

// Four presses of F8 take the player's 100 health; the failure panel is up about 4 s later.
constexpr const char* kDie =
    "1.0 key down f8\n1.05 key up f8\n1.1 key down f8\n1.15 key up f8\n"
    "1.2 key down f8\n1.25 key up f8\n1.3 key down f8\n1.35 key up f8\n";

int countOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

// Level 1 won by the kills a revive carried in; the double reward taken, then its panel closed.
TEST_F(BattleCli, AWonLevelPaysTheDoubleReward) {
  const Played r = play("--set currentLevel=1 --set RelivePlayerOk=1 --set RecivesPlayerKillNum=6",
                        "2.0 tap 双倍奖励\n2.5 tap 关闭\n", 240);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  ASSERT_TRUE(r.state.is_object()) << r.log;
  EXPECT_EQ(r.state["prefs"]["Cash"], 120);
  EXPECT_EQ(r.state["prefs"]["campaign1Completed"], 1);
  EXPECT_EQ(r.state["panels"]["success"], true);
  EXPECT_EQ(r.state["panels"]["double"], false);
  EXPECT_EQ(r.state["mission"]["GUI_Controller.missionSuccess"], true);
  // The offer is gone with the reward taken; the way on stays.
  std::vector<std::string> labels;
  for (const auto& b : r.state["buttons"]) labels.push_back(b["label"]);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "双倍奖励"), 0);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "下一关"), 1);
}

// The player dies with 3 kills: the revive panel's "立即复活" reloads the battle with them;
// a restart starts from none.
TEST_F(BattleCli, AReviveComesBackWithTheKills) {
  struct Case {
    const char* taps;
    int kills;
  };
  const Case cases[] = {{"6.0 tap 复活\n6.5 tap 立即复活\n", 3}, {"6.0 tap 重新开始\n", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps);
    const Played r =
        play("--set currentLevel=1 --set RelivePlayerOk=1 --set RecivesPlayerKillNum=3",
             std::string(kDie) + c.taps, 480);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    ASSERT_TRUE(r.state.is_object()) << r.log;
    EXPECT_EQ(countOf(r.log, "fff 游戏失败"), 1) << "the player did not die once";
    // Back in a fresh battle: running, full health, no panel up.
    EXPECT_EQ(r.state["scene"], "GamePlay1");
    EXPECT_EQ(r.state["mission"]["GUI_Controller.resume"], true);
    EXPECT_EQ(r.state["mission"]["GUI_Controller.missionfailed"], false);
    EXPECT_EQ(r.state["player"]["hitPoints"], 100.0);
    for (const auto& [panel, open] : r.state["panels"].items()) EXPECT_EQ(open, false) << panel;
    EXPECT_EQ(r.state["mission"]["GUI_Controller.KilledAnimals"], c.kills);
    EXPECT_EQ(r.state["hud"]["currentKill"], std::to_string(c.kills));
    EXPECT_EQ(r.state["prefs"]["RelivePlayerOk"], 0);
  }
}
