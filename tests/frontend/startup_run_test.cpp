// The real executable, headless, driven by a scripted input file from its start-up scene.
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

// Gives each test a private data folder, runs the executable in it with a tap script, and hands
// back the dumped state for checking. Tests have to look at the exit code before they trust the
// state.
class StartupRun : public ::testing::Test {
 protected:
  StartupRun() {
    // The process id and the test name together keep tests that run at the same time out of each
    // other's folders.
    dir = std::filesystem::temp_directory_path() /
          ("fps-frontend-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~StartupRun() override { std::filesystem::remove_all(dir); }

  // Runs fps with the script; the state dump as JSON, or null when the run failed.
  nlohmann::json run(const std::string& script, const std::string& args) {
    const std::filesystem::path input = dir / "input.txt";
    std::ofstream(input) << script;
    // The data folder is moved into the test's own one, so the player's real preferences are
    // neither read nor changed. The dump goes to standard output, and the error stream is dropped
    // to keep messages out of a terminal.
    const std::string cmd = "XDG_DATA_HOME='" + dir.string() +
                            "' '" FPS_EXECUTABLE "' --headless --input '" + input.string() + "' " +
                            args + " --dump-state - 2>/dev/null";
    std::string out;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return nullptr;
    std::array<char, 4096> buffer{};
    std::size_t n;
    // Reads to the end before closing, or a long dump could fill the pipe and leave the program
    // waiting.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A program ended by a signal has no exit code and gives -1, which fails the same check as an
    // error code.
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // With exceptions turned off, broken output gives a discarded value, which is_object() then
    // rejects.
    return nlohmann::json::parse(out, nullptr, false);
  }

  std::filesystem::path dir;
  int exitCode = -1;
};

TEST_F(StartupRun, PlayALevelAndStartEndsInTheBattleWithTheSettingsOn) {
  const std::string script =
      "# the notice and the loading take the first second\n"
      "1.6 tap 开始游戏\n"
      "2.0 tap 进入\n"
      "2.4 tap 1\n"
      "2.8 tap 开始\n";
  // The frames must cover the last tap at 2.8 s and the one second the start takes, about 3.8 s in
  // all.
  nlohmann::json state = run(script, "--frames 300");
  ASSERT_EQ(exitCode, 0);  // every tap found its button
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["scene"], "GamePlay1");
  const nlohmann::json& prefs = state["prefs"];
  EXPECT_EQ(prefs["currentLevel"], 1);
  EXPECT_EQ(prefs["soundfx"], 1);
  EXPECT_EQ(prefs["music"], 1);
  EXPECT_EQ(prefs["minimap"], 1);
  EXPECT_EQ(prefs["Quality"], 2);
  EXPECT_EQ(prefs["campaign1Completed"], 1);
}

TEST_F(StartupRun, BuyingTheSecondGunWith1000Coins) {
  // The coins are set from the command line before the shop opens, and 1000 - 800 leaves 200.
  nlohmann::json state =
      run("0.3 tap NextGun\n0.6 tap 购买\n", "--scene Shop --set Cash=1000 --frames 60");
  ASSERT_EQ(exitCode, 0);
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["prefs"]["Cash"], 200);
  EXPECT_EQ(state["prefs"]["gun2Unlock"], 1);
}

}  // namespace
