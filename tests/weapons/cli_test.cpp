// The weapons through the real executable: scripted fingers and mouse on the firing range and
// in the battle, read back from `--dump-state`.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class WeaponsCli : public ::testing::Test {
 protected:
  WeaponsCli() {
    dir = std::filesystem::temp_directory_path() /
          ("fps-weapons-cli-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~WeaponsCli() override { std::filesystem::remove_all(dir); }

  // Runs a headless game with the script and returns its state dump.
  nlohmann::json run(const std::string& args, const std::string& script, double seconds) {
    const std::filesystem::path input = dir / "input.txt";
    std::ofstream(input) << script;
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    const std::string cmd = "XDG_DATA_HOME='" + dir.string() +
                            "' '" FPS_EXECUTABLE "' --headless --set soundfx=1 --frames " +
                            std::to_string(frames) + " --input '" + input.string() + "' " + args +
                            " --dump-state - 2>/dev/null";
    std::string out;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return {};
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      out.append(buffer.data(), n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    return nlohmann::json::parse(out, nullptr, false);
  }

  std::filesystem::path dir;
};

// The fire button held (the left mouse button presses it) at a target, which the aim ray's
// auto-fire shoots at too: the magazine falls in the weapon and in the HUD's record (a frame
// behind at most), the target takes the damage, and the empty magazine reloads by itself from
// the reserve.
TEST_F(WeaponsCli, HoldingFireAtATargetSpendsDamagesAndReloads) {
  const std::string script = "2.5 mouse down left 640 360\n5.9 mouse up left 640 360\n";
  const nlohmann::json firing = run("--scene WeaponRange --set selectedGun=2", script, 3.0);
  ASSERT_TRUE(firing.is_object());
  const auto& w = firing["weapons"];
  EXPECT_EQ(w["name"], "AssaultRifle");
  const int left = w["bulletsLeft"].get<int>();
  EXPECT_LT(left, 30);
  EXPECT_GT(left, 0);
  EXPECT_LE(firing["mission"]["GUI_Controller.magzenebullets"].get<int>() - left, 1);
  EXPECT_EQ(firing["mission"]["GUI_Controller.totalbullets"], 180);
  EXPECT_GT(firing["targets"]["Target1.hits"].get<int>(), 0);
  EXPECT_GT(firing["targets"]["Target1.damage"].get<double>(), 0);

  // Turned away once the new magazine is in, so its own aim ray lets go too.
  const nlohmann::json reloaded = run("--scene WeaponRange --set selectedGun=2",
                                      script + "6.0 key down d\n6.5 key up d\n", 8.5);
  ASSERT_TRUE(reloaded.is_object());
  const auto& r = reloaded["weapons"];
  EXPECT_EQ(r["ammo"], 150);  // one whole magazine taken from the reserve
  EXPECT_GT(r["bulletsLeft"].get<int>(), 10);
  EXPECT_EQ(r["reloading"], false);
  EXPECT_EQ(reloaded["mission"]["GUI_Controller.magzenebullets"], r["bulletsLeft"]);
  EXPECT_EQ(reloaded["mission"]["GUI_Controller.totalbullets"], 150);
  EXPECT_GT(reloaded["targets"]["Target1.hits"].get<int>(), 20);
}

// In the battle: the guns the store owns are on the rig, and the on-screen fire, reload,
// switch and aim buttons each do their job, tapped or pressed through the desktop's keys.
TEST_F(WeaponsCli, TheBattleButtonsWorkTheWeapons) {
  const nlohmann::json fired = run("--scene GamePlay1", "2.5 tap 开火\n3.0 tap 换弹\n", 5.0);
  ASSERT_TRUE(fired.is_object());
  EXPECT_EQ(fired["weapons"]["name"], "Pistol");
  EXPECT_EQ(fired["weapons"]["bulletsLeft"], 12);  // one shot, then a full magazine again
  EXPECT_EQ(fired["weapons"]["ammo"], 83);
  EXPECT_EQ(fired["mission"]["GUI_Controller.magzenebullets"], 12);
  EXPECT_EQ(fired["mission"]["GUI_Controller.totalbullets"], 83);

  // Q presses the switch button, the right mouse button the aim button (a short press toggles).
  const std::string keys =
      "2.5 key down q\n2.6 key up q\n4.0 mouse down right 640 360\n4.2 mouse up right 640 360\n";
  const nlohmann::json switched = run("--scene GamePlay1 --set gun3Unlock=1", keys, 5.0);
  ASSERT_TRUE(switched.is_object());
  EXPECT_EQ(switched["weapons"]["owned"], nlohmann::json::array({1, 3}));
  EXPECT_EQ(switched["weapons"]["name"], "Shotgun");
  EXPECT_EQ(switched["player"]["zoomed"], true);
  EXPECT_EQ(switched["mission"]["GUI_Controller.magzenebullets"], 6);
}

}  // namespace
