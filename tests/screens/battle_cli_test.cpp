// The real `fps` run headless with scripted taps, as a player (or a bot) plays: a won level's
// double reward, and a revive that keeps the kills.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

struct Played {
  int exitCode = -1;
  nlohmann::json state;
  std::string log;
};

class BattleCli : public ::testing::Test {
 protected:
  BattleCli() {
    dir = std::filesystem::temp_directory_path() /
          ("fps-battle-cli-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~BattleCli() override { std::filesystem::remove_all(dir); }

  // GamePlay1 with the given `--set`s and input script, for `frames` frames at 60 a second.
  Played play(const std::string& sets, const std::string& script, int frames) {
    const auto input = dir / "input.txt";
    const auto dump = dir / "state.json";
    std::ofstream(input) << script;
    std::filesystem::remove(dump);
    const std::string cmd = "XDG_DATA_HOME='" + dir.string() +
                            "' '" FPS_EXECUTABLE "' --headless --scene GamePlay1 --frames " +
                            std::to_string(frames) + " " + sets + " --input '" + input.string() +
                            "' --dump-state '" + dump.string() + "' 2>&1";
    Played r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      r.log.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dump);
    if (in) r.state = nlohmann::json::parse(in, nullptr, false);
    return r;
  }

  std::filesystem::path dir;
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
