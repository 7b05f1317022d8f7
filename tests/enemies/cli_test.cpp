// The real `fps` run headless at level 1 by a player who never moves: the soldiers find him,
// shoot him dead, the failure panel comes up, and a revive brings the battle back with the
// kills he had.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fps_run.h"

namespace {

using test::Played;

class EnemiesCli : public ::testing::Test {
 protected:
  Played play(const std::string& args, const std::string& script, int frames) {
    return test::playGamePlay1(folder.path(), args, script, frames);
  }

  test::TestFolder folder{"fps-enemies-cli-"};
};

}  // namespace

TEST_F(EnemiesCli, APlayerWhoStandsStillAtLevelOneIsShotDeadAndSeesTheFailurePanel) {
  const Played r = play("--set currentLevel=1", "# nothing: he stands where he starts\n", 60 * 60);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  ASSERT_TRUE(r.state.is_object()) << r.log;
  EXPECT_LT(r.state["player"]["hitPoints"].get<double>(), 1.0);
  EXPECT_GT(r.state["enemies"]["shots"].get<int>(), 0);
  EXPECT_EQ(r.state["enemies"]["killed"], 0);
  EXPECT_EQ(r.state["panels"]["failure"], true);
  EXPECT_EQ(r.state["mission"]["GUI_Controller.resume"], false);
}

TEST_F(EnemiesCli, AReviveAfterTheSoldiersKillHimKeepsHisKills) {
  // Two kills carried in; shot dead in the first minute; "复活" and "立即复活" after it.
  const Played r = play("--set currentLevel=1 --set RelivePlayerOk=1 --set RecivesPlayerKillNum=2",
                        "62.0 tap 复活\n62.5 tap 立即复活\n", 64 * 60);
  ASSERT_EQ(r.exitCode, 0) << r.log;
  ASSERT_TRUE(r.state.is_object()) << r.log;
  EXPECT_EQ(r.state["scene"], "GamePlay1");
  EXPECT_EQ(r.state["player"]["hitPoints"], 100.0);
  EXPECT_EQ(r.state["mission"]["GUI_Controller.KilledAnimals"], 2);
  EXPECT_EQ(r.state["mission"]["GUI_Controller.resume"], true);
  EXPECT_EQ(r.state["enemies"]["living"], 6);  // a fresh pack
  EXPECT_EQ(r.state["panels"]["failure"], false);
}
