// The real `fps` run headless at level 1 by a player who never moves: the soldiers find him,
// shoot him dead, the failure panel comes up, and a revive brings the battle back with the
// kills he had.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

class EnemiesCli : public ::testing::Test {
 protected:
  EnemiesCli() {
    dir = std::filesystem::temp_directory_path() /
          ("fps-enemies-cli-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~EnemiesCli() override { std::filesystem::remove_all(dir); }

  Played play(const std::string& args, const std::string& script, int frames) {
    const auto input = dir / "input.txt";
    const auto dump = dir / "state.json";
    std::ofstream(input) << script;
    const std::string cmd = "XDG_DATA_HOME='" + dir.string() +
                            "' '" FPS_EXECUTABLE "' --headless --scene GamePlay1 --frames " +
                            std::to_string(frames) + " " + args + " --input '" + input.string() +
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
