/*
 * Starts the built executable as a separate process and judges it from outside, by exit code,
 * printed text, JSON state dumps and screenshots. The fixture gives each test a folder of its own,
 * where the program keeps its store and the test puts its input scripts and images. Every launch
 * goes through run, which builds a shell command and collects the output. The screenshot tests
 * open a virtual display of fixed size and then compare single pixels with broad colour ranges.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Result {
  // Stays -1 when the process could not be started or did not exit normally, so it matches no code
  // a test expects.
  int exitCode = -1;
  std::string out;
};

// Runs the real executable with its output captured; the store goes to a private folder.
class CliTest : public ::testing::Test {
 protected:
  // The process id and test name keep tests that run side by side apart. Anything left under the
  // same name is removed first, so stored preferences start empty.
  CliTest() {
    dir = std::filesystem::temp_directory_path() /
          ("fps-cli-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~CliTest() override { std::filesystem::remove_all(dir); }

  // The data folder is set for this one command. The wrapper goes in front of the executable and
  // must bring its own trailing space. args reach the shell as they are, so callers put quotes
  // around paths.
  Result run(const std::string& args, bool withStderr = false, const std::string& wrapper = "") {
    // Error output is either merged into the result or dropped. Tests that parse JSON drop it,
    // because a stray message would break the parse.
    std::string cmd = "XDG_DATA_HOME='" + dir.string() + "' " + wrapper + "'" FPS_EXECUTABLE "' " +
                      args + (withStderr ? " 2>&1" : " 2>/dev/null");
    Result r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    std::size_t n;
    // Reads to the end before closing, so the program cannot stall on a full pipe. Appending by
    // length keeps zero bytes in the output.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      r.out.append(buffer.data(), n);
    int status = pclose(pipe);
    // pclose returns a wait status, not an exit code; the code is valid only after a normal exit.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }

  std::filesystem::path dir;
};

}  // namespace

TEST_F(CliTest, HeadlessRunDumpsState) {
  // A dash as the dump target sends the JSON to standard output, where run picks it up. Ten frames
  // should add up to 10/60 s, so the default frame is 1/60 s.
  Result r = run("--headless --frames 10 --set Cash=7 --dump-state -");
  ASSERT_EQ(r.exitCode, 0);
  auto state = nlohmann::json::parse(r.out);
  EXPECT_EQ(state["frame"], 10);
  EXPECT_EQ(state["scene"], "Startup");
  EXPECT_GE(state["objects"].get<int>(), 1);
  EXPECT_EQ(state["prefs"]["Cash"], 7);
  EXPECT_NEAR(state["time"].get<double>(), 10.0 / 60.0, 1e-9);
}

// Each run is a new process, so the value has to come back from the store on disk. A name never
// set reads as 0, and asking for it must not add it to the list.
TEST_F(CliTest, PrefsSetThenGet) {
  ASSERT_EQ(run("prefs set Cash 5").exitCode, 0);
  Result get = run("prefs get Cash");
  EXPECT_EQ(get.exitCode, 0);
  EXPECT_EQ(get.out, "5\n");
  EXPECT_EQ(run("prefs get Nothing").out, "0\n");
  EXPECT_EQ(run("prefs list").out, "Cash 5\n");
}

TEST_F(CliTest, BadInputExitsTwoWithOneLine) {
  // The first line is valid and the second is not, so the message has to count lines to name the
  // right one.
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
    // Error output is merged in, so one newline means the user sees exactly one line.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
  }
}

// A folder or a binary file as scripted input, and a scene that does not exist: one line that
// says what is wrong, in text a terminal shows as it is.
TEST_F(CliTest, BadFilesAndScenesGiveOneReadableLine) {
  // The length is passed explicitly because the data contains zero bytes; without it the string
  // would end at the first of them.
  std::ofstream(dir / "noise.bin", std::ios::binary)
      << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\x01", 20);
  struct Case {
    std::string args;
    const char* says;
  };
  const Case cases[] = {
      {"--headless --input '" + dir.string() + "'", "is a folder"},
      {"--headless --input '" + (dir / "noise.bin").string() + "'", "not a text file"},
      {"--headless --scene Nowhere", "(scenes: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Result r = run(c.args, true);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    if (c.args.find("Nowhere") != std::string::npos) {
      // The message also lists the scenes that do exist. The commas on both sides show that this
      // name stands inside a list.
      EXPECT_NE(r.out.find(", GamePlay1, "), std::string::npos) << r.out;
    }
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    // The final newline is left out, as it would fail the test for printable ASCII.
    for (char ch : r.out.substr(0, r.out.size() - 1)) {
      // Plain char may be signed, and a byte above 0x7F would then compare as negative.
      auto b = static_cast<unsigned char>(ch);
      EXPECT_TRUE(b >= 0x20 && b < 0x7F) << "raw byte " << int(b) << " in: " << r.out;
    }
  }
}

namespace {
struct Pixel {
  int r, g, b;
};
// Rows lie one after another with four bytes a pixel, so with a width of 1280 the point (1150, 50)
// starts at (50 * 1280 + 1150) * 4 = 260600. The caller must pass a point inside the image; alpha
// is ignored.
Pixel pixelAt(const std::vector<unsigned char>& rgba, int width, int x, int y) {
  std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}
}  // namespace

// A real window under Xvfb: the demo shows sky, ground, a red box and the orange UI button.
TEST_F(CliTest, DemoScreenshotShowsTheScene) {
  const std::string shot = (dir / "demo.png").string();
  Result r = run("--scene Demo --dt 0.05 --frames 30 --screenshot '" + shot + "'", true,
                 "xvfb-run -a -s '-screen 0 1280x720x24' ");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  int w = 0, h = 0, channels = 0;
  // Asking for 4 makes the loader return four bytes a pixel whatever the file holds; channels
  // merely reports what the file had.
  unsigned char* data = stbi_load(shot.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(data, nullptr);
  std::vector<unsigned char> rgba(data, data + static_cast<std::size_t>(w) * h * 4);
  // Freed right after copying, so an assertion that returns early below cannot leak it.
  stbi_image_free(data);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);
  struct Expect {
    const char* what;
    int x, y;
    bool (*matches)(Pixel);
  };
  // Each entry asks for a range or a dominant colour, which leaves room for small differences in
  // shading.
  const Expect expects[] = {
      {"sky", 760, 12, [](Pixel p) { return p.b > 150 && p.b > p.r + 40; }},
      {"ground", 640, 650, [](Pixel p) { return p.g > p.r && p.g > p.b && p.g > 80; }},
      {"red box", 490, 410, [](Pixel p) { return p.r > 140 && p.g < 60 && p.b < 60; }},
      {"UI button", 1150, 50, [](Pixel p) { return p.r > 180 && p.g > 100 && p.b < 60; }},
  };
  for (const Expect& e : expects) {
    Pixel p = pixelAt(rgba, w, e.x, e.y);
    EXPECT_TRUE(e.matches(p)) << e.what << " at " << e.x << "," << e.y << " is " << p.r << ","
                              << p.g << "," << p.b;
  }
}

// Holding the stick forward for 3 s walks the player several metres, the same every replay.
TEST_F(CliTest, ScriptedWalkMovesThePlayerTheSameEveryTime) {
  // The key is held from 0.5 to 3.5 s, and 300 frames of 1/60 s last 5 s, so the walk is over
  // before the dump.
  std::ofstream(dir / "walk.txt") << "# hold the stick forward\n0.5 key down w\n3.5 key up w\n";
  const std::string args =
      "--headless --scene GamePlay1 --set currentLevel=1 --frames 300 --input '" +
      (dir / "walk.txt").string() + "' --dump-state -";
  Result first = run(args);
  Result second = run(args);
  ASSERT_EQ(first.exitCode, 0);
  auto a = nlohmann::json::parse(first.out);
  auto b = nlohmann::json::parse(second.out);
  std::vector<double> end = a["player"]["position"];
  ASSERT_EQ(end.size(), 3u);
  // Distance on the ground from the start at x 0, z -80; height is left out so that a drop or a
  // slope does not count as walking.
  EXPECT_GT(std::hypot(end[0] - 0.0, end[2] - -80.0), 5.0);  // level 1 starts at marker 0
  // Compared exactly, without a tolerance: the same script has to give the same position.
  EXPECT_EQ(a["player"]["position"], b["player"]["position"]);
}

TEST_F(CliTest, BattleDumpShowsTheKillTarget) {
  Result r = run("--headless --scene GamePlay1 --set currentLevel=2 --frames 120 --dump-state -");
  ASSERT_EQ(r.exitCode, 0);
  auto state = nlohmann::json::parse(r.out);
  // The mission value is a number while the HUD entries are the texts on screen, hence 9 here and
  // "9" below.
  EXPECT_EQ(state["mission"]["GameController.enemiesShouldDie"], 9);
  EXPECT_EQ(state["hud"]["needKill"], "9");
  EXPECT_EQ(state["hud"]["currentKill"], "0");
  EXPECT_EQ(state["panels"]["pause"], false);
  EXPECT_EQ(state["mission"]["GUI_Controller.resume"], true);
}

// The battle in a window: the HUD's kill bar, the minimap's own viewport and the level.
TEST_F(CliTest, BattleScreenshotShowsHudAndMinimap) {
  const std::string shot = (dir / "battle.png").string();
  Result r =
      run("--scene GamePlay1 --set minimap=1 --dt 0.05 --frames 60 --screenshot '" + shot + "'",
          false, "xvfb-run -a -s '-screen 0 1280x720x24' ");
  ASSERT_EQ(r.exitCode, 0);
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(shot.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(data, nullptr);
  std::vector<unsigned char> rgba(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  Pixel minimap = pixelAt(rgba, w, 1250, 170);  // the minimap's dark green background
  EXPECT_TRUE(minimap.g > minimap.r && minimap.g < 60) << minimap.r << "," << minimap.g;
  Pixel killTarget = pixelAt(rgba, w, 640, 30);  // the kill bar's dark plate over the sky
  EXPECT_LT(killTarget.b, 120) << killTarget.r << "," << killTarget.g << "," << killTarget.b;
  Pixel sky = pixelAt(rgba, w, 640, 200);
  EXPECT_GT(sky.b, sky.r) << sky.r << "," << sky.g << "," << sky.b;
}

// From the notice to the menu after a second; "开始游戏" opens the map page, "进入" its levels,
// and level 1 with "开始" starts the first battle. The first tap is a mouse click where the
// button is, the rest are taps by name.
TEST_F(CliTest, StartUpLeadsThroughTheMenuIntoABattle) {
  // Times are in seconds. The last tap comes at 3.0 and the run lasts 5 s, which leaves two
  // seconds for the battle scene to load.
  std::ofstream(dir / "tap.txt") << "1.5 mouse down left 640 404\n1.6 mouse up left 640 404\n"
                                 << "2.0 tap 进入\n2.5 tap C1Level1\n3.0 tap 开始\n";
  Result r =
      run("--headless --frames 300 --input '" + (dir / "tap.txt").string() + "' --dump-state -");
  ASSERT_EQ(r.exitCode, 0);
  auto state = nlohmann::json::parse(r.out);
  EXPECT_EQ(state["scene"], "GamePlay1");
  EXPECT_EQ(state["prefs"]["currentLevel"], 1);
  // The same start without input for 1.5 s must be in the menu, the moment at which the first
  // click above is made.
  Result menu = run("--headless --frames 90 --dump-state -");
  EXPECT_EQ(nlohmann::json::parse(menu.out)["scene"], "MainMenu");
}
