#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Result {
  int exitCode = -1;
  std::string out;
};

// Runs the real executable with its output captured; the store goes to a private folder.
class CliTest : public ::testing::Test {
 protected:
  CliTest() {
    dir = std::filesystem::temp_directory_path() /
          ("fps-cli-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~CliTest() override { std::filesystem::remove_all(dir); }

  Result run(const std::string& args, bool withStderr = false) {
    std::string cmd = "XDG_DATA_HOME='" + dir.string() + "' '" FPS_EXECUTABLE "' " + args +
                      (withStderr ? " 2>&1" : " 2>/dev/null");
    Result r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }

  std::filesystem::path dir;
};

}  // namespace

TEST_F(CliTest, HeadlessRunDumpsState) {
  Result r = run("--headless --frames 10 --set Cash=7 --dump-state -");
  ASSERT_EQ(r.exitCode, 0);
  auto state = nlohmann::json::parse(r.out);
  EXPECT_EQ(state["frame"], 10);
  EXPECT_EQ(state["scene"], "Startup");
  EXPECT_GE(state["objects"].get<int>(), 1);
  EXPECT_EQ(state["prefs"]["Cash"], 7);
  EXPECT_NEAR(state["time"].get<double>(), 10.0 / 60.0, 1e-9);
}

TEST_F(CliTest, PrefsSetThenGet) {
  ASSERT_EQ(run("prefs set Cash 5").exitCode, 0);
  Result get = run("prefs get Cash");
  EXPECT_EQ(get.exitCode, 0);
  EXPECT_EQ(get.out, "5\n");
  EXPECT_EQ(run("prefs get Nothing").out, "0\n");
  EXPECT_EQ(run("prefs list").out, "Cash 5\n");
}

TEST_F(CliTest, BadInputExitsTwoWithOneLine) {
  std::ofstream(dir / "bad-input.txt") << "0 key down w\n0.5 kick the door\n";
  const std::string badInput = "--headless --input '" + (dir / "bad-input.txt").string() + "'";
  for (std::string args : {std::string("--bogus"), std::string("--headless --frames x"),
                           std::string("--headless --scene Nowhere"),
                           std::string("--headless --dump-state /nonexistent-dir/state.json"),
                           std::string("--headless --input /nonexistent-dir/in.txt"), badInput}) {
    Result r = run(args, true);
    EXPECT_EQ(r.exitCode, 2) << args;
    if (args == badInput) {
      EXPECT_NE(r.out.find("line 2"), std::string::npos) << r.out;
    }
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
  }
}
