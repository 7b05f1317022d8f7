// The bot plays levels 1, 5, 10 and 20 to the end, headless on the virtual clock, and must win
// each without dying: a loss, a stall (no kill for a minute of game time), a crash or a run
// that never ends its battle fails. Levels 1, 5 and 10 are reached from the start-up scene
// through the menu and the level page (10 by way of the shop, where 800 coins buy the rifle);
// the level page offers 16 levels, so level 20 starts in the battle scene with the rifle a
// player that far has bought.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include "tests/bot/fps_run.h"

namespace {

struct LevelCase {
  int level;
  const char* args;
  int kills;           // the level's kill target
  bool shopsOnTheWay;  // 800 coins at the start: the rifle is bought before the battle
};

void PrintTo(const LevelCase& c, std::ostream* out) {
  *out << "level " << c.level;
}

class BotLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BotLevels, WinsWithoutDying) {
  const LevelCase& c = GetParam();
  test::FpsRun run("level" + std::to_string(c.level));
  // 300 s of game time at most; a stall ends the battle after 60 s without a kill.
  const std::string args = std::string("--dt ") + test::kBotDt +
                           " --frames 9000 --bot --bot-battles 1 --bot-stall 60 " + c.args;
  const test::FpsResult r = run.run(args);
  ASSERT_EQ(r.exitCode, 0) << "the run crashed or failed";
  const std::vector<std::string> battles = test::FpsRun::linesStarting(r, "bot: level ");
  ASSERT_EQ(battles.size(), 1u) << "the battle never ended";
  std::printf("%s\n", battles[0].c_str());
  RecordProperty("result", battles[0]);
  std::smatch m;
  const std::regex line(
      R"(bot: level (\d+) (\w+): kills (\d+)/(\d+), time ([\d.]+) s, health (\d+), deaths (\d+), packs (\d+))");
  ASSERT_TRUE(std::regex_match(battles[0], m, line)) << battles[0];
  EXPECT_EQ(std::stoi(m[1]), c.level);
  EXPECT_EQ(m[2], "won");
  EXPECT_EQ(std::stoi(m[4]), c.kills);
  EXPECT_GE(std::stoi(m[3]), c.kills);
  EXPECT_GT(std::stoi(m[6]), 0);
  EXPECT_EQ(std::stoi(m[7]), 0);
  ASSERT_TRUE(r.state.is_object());
  EXPECT_EQ(r.state["mission"]["GUI_Controller.missionSuccess"], true);
  EXPECT_EQ(r.state["scene"], "GamePlay1");
  if (c.shopsOnTheWay) {
    // Bought in one go; the win paid 60 coins and the double reward 60 more.
    EXPECT_EQ(r.state["prefs"]["gun2Unlock"], 1);
    EXPECT_EQ(r.state["prefs"]["Cash"], 120);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BotLevels,
    ::testing::Values(LevelCase{1, "--bot-level 1", 6, false},
                      LevelCase{5, "--bot-level 5", 12, false},
                      LevelCase{10, "--bot-level 10 --set Cash=800", 17, true},
                      LevelCase{20, "--scene GamePlay1 --set currentLevel=20 --set gun2Unlock=1",
                                27, false}),
    [](const ::testing::TestParamInfo<LevelCase>& info) {
      return "Level" + std::to_string(info.param.level);
    });

// Hurt to half his health early on (the desktop's F8 key takes 25 hit points), the bot walks to
// the health pack before it goes on fighting, and still wins.
TEST(Bot, TakesTheHealthPackWhenHurt) {
  test::FpsRun run("pack");
  std::ofstream(run.file("hurt.txt"))
      << "3 key down f8\n3.1 key up f8\n3.2 key down f8\n3.3 key up f8\n";
  const test::FpsResult r = run.run(std::string("--dt ") + test::kBotDt +
                                    " --frames 9000 --bot --bot-battles 1 --scene GamePlay1"
                                    " --set currentLevel=1 --input hurt.txt");
  ASSERT_EQ(r.exitCode, 0);
  const std::vector<std::string> battles = test::FpsRun::linesStarting(r, "bot: level ");
  ASSERT_EQ(battles.size(), 1u);
  std::printf("%s\n", battles[0].c_str());
  EXPECT_NE(battles[0].find(" won: "), std::string::npos) << battles[0];
  EXPECT_NE(battles[0].find(", packs 1"), std::string::npos) << battles[0];
}

}  // namespace
