// The settings: their defaults on first use, the four switches and the music that follows.
#include <gtest/gtest.h>

#include "battle/game_controller.h"
#include "frontend/setting_switch.h"
#include "game/sound_rule.h"
#include "platform/core/game_object.h"
#include "platform/gui/ui_image.h"
#include "tests/frontend/menu_run.h"

namespace {

using test::MenuRun;

// The panel needs the half second to open before its buttons are used. As in any void helper, a
// failed ASSERT ends this function but not the test that called it.
void openSettings(MenuRun& run) {
  ASSERT_TRUE(run.tap("设置"));
  run.stepSeconds(0.5);
  ASSERT_TRUE(run.shown("SettingWindow"));
}

TEST(Settings, FirstMenuStartSetsDefaultsAndTheBattleThenHasSoundMusicAndRadar) {
  {
    // Straight into a battle on a fresh install: every switch reads 0, so all is off.
    MenuRun direct;
    direct.load("GamePlay1");
    GameController* gc = direct.engine().findObjectOfType<GameController>();
    ASSERT_NE(gc, nullptr);
    EXPECT_FALSE(gc->bgmusic->activeSelf());
    EXPECT_FALSE(SoundRule::effectsOn());
  }
  // The first run has ended with its block, so this one starts from empty preferences and not from
  // what the direct battle left.
  MenuRun run;
  run.load("MainMenu");
  // The switches store 1 for on and 2 for off, and 0 means never set. That is why the battle
  // above, which no menu start preceded, was silent.
  EXPECT_EQ(run.get("soundfx"), 1);
  EXPECT_EQ(run.get("music"), 1);
  EXPECT_EQ(run.get("minimap"), 1);
  // For the quality the default is 2, which is the low setting.
  EXPECT_EQ(run.get("Quality"), 2);
  EXPECT_TRUE(run.shown("MenuMusic"));

  run.load("GamePlay1");
  GameController* gc = run.engine().findObjectOfType<GameController>();
  ASSERT_NE(gc, nullptr);
  EXPECT_TRUE(gc->bgmusic->activeSelf());
  EXPECT_TRUE(gc->minimap->activeSelf());
  EXPECT_TRUE(SoundRule::effectsOn());
}

// Defaults may fill in only what is unset. Both values here differ from their defaults, 1 for the
// music and 2 for the quality, so an overwrite would be noticed.
TEST(Settings, SetValuesAreKept) {
  MenuRun run;
  run.set("music", 2);
  run.set("Quality", 1);
  run.load("MainMenu");
  EXPECT_EQ(run.get("music"), 2);
  EXPECT_EQ(run.get("Quality"), 1);
  EXPECT_FALSE(run.shown("MenuMusic"));
}

struct SwitchCase {
  const char* button;
  const char* key;
  int start;  // the default a fresh install gets
};

TEST(Settings, EachSwitchTogglesBetweenOneAndTwo) {
  const SwitchCase cases[] = {{"MusicSwitchButton", "music", 1},
                              {"SoundSwitchButton", "soundfx", 1},
                              {"MinimapSwitchButton", "minimap", 1},
                              {"QualitySwitchButton", "Quality", 2}};
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.key);
    // A fresh run for each switch keeps the toggles of one case out of the next.
    MenuRun run;
    run.load("MainMenu");
    openSettings(run);
    EXPECT_EQ(run.get(c.key), c.start);
    ASSERT_TRUE(run.tap(c.button));
    // 3 - start swaps the two values: 1 becomes 2 and 2 becomes 1, so the same check serves the
    // quality, which starts at 2.
    EXPECT_EQ(run.get(c.key), 3 - c.start);
    ASSERT_TRUE(run.tap(c.button));
    EXPECT_EQ(run.get(c.key), c.start);
  }
}

TEST(Settings, TheMenuMusicFollowsItsSwitchAtOnce) {
  MenuRun run;
  run.load("MainMenu");
  openSettings(run);
  ASSERT_TRUE(run.tap("MusicSwitchButton"));
  EXPECT_FALSE(run.shown("MenuMusic"));  // no further frame needed
  ASSERT_TRUE(run.tap("MusicSwitchButton"));
  EXPECT_EQ(run.get("music"), 1);
  EXPECT_TRUE(run.shown("MenuMusic"));
}

TEST(Settings, SwitchesClickOnlyWhileSoundIsOn) {
  MenuRun run;
  run.set("soundfx", 2);
  run.load("MainMenu");
  openSettings(run);
  // Counted after the panel is open, so that any click made by opening it does not enter the
  // comparison.
  const int before = run.plays("ui_click");
  ASSERT_TRUE(run.tap("MusicSwitchButton"));
  ASSERT_TRUE(run.tap("MinimapSwitchButton"));
  ASSERT_TRUE(run.tap("QualitySwitchButton"));
  EXPECT_EQ(run.plays("ui_click"), before);
  // The new value has to be stored before the click is decided: turning the sound on is heard,
  // while turning it off with the next tap is not.
  ASSERT_TRUE(run.tap("SoundSwitchButton"));  // sound on: this one clicks
  EXPECT_EQ(run.plays("ui_click"), before + 1);
  ASSERT_TRUE(run.tap("SoundSwitchButton"));  // sound off: silent
  EXPECT_EQ(run.plays("ui_click"), before + 1);
}

TEST(Settings, FreshPanelShowsEverythingOnButQualityLow) {
  MenuRun run;
  run.load("MainMenu");
  openSettings(run);
  // Gives the sprite currently on a switch's icon, to be compared with the textures its controller
  // holds for each state.
  auto icon = [&](const char* name) {
    return run.find(name)->getComponent<engine::UIImage>()->sprite;
  };
  auto* music = run.find("MusicSwitch")->getComponent<musicController>();
  auto* sound = run.find("SoundSwitch")->getComponent<soundfxController>();
  auto* map = run.find("MinimapSwitch")->getComponent<MiniMapController>();
  auto* quality = run.find("QualitySwitch")->getComponent<graphicsController>();
  EXPECT_EQ(icon("MusicSwitchIcon"), music->OnTexture);
  EXPECT_EQ(icon("SoundSwitchIcon"), sound->OnTexture);
  EXPECT_EQ(icon("MinimapSwitchIcon"), map->OnTexture);
  EXPECT_EQ(icon("QualitySwitchIcon"), quality->LowTexture);
  // If both textures were the same, the check above would pass for either quality.
  EXPECT_NE(quality->LowTexture, quality->HighTexture);
}

TEST(Settings, ClosingThePanelShrinksItAwayAndBringsPlayToTheFront) {
  MenuRun run;
  run.load("MainMenu");
  openSettings(run);
  EXPECT_FALSE(run.tap("开始游戏"));  // the panel covers the menu
  EXPECT_TRUE(run.shown("MainGui"));
  ASSERT_TRUE(run.tap("SettingClose"));
  run.stepSeconds(0.5);
  EXPECT_FALSE(run.shown("SettingWindow"));
  // Being hidden is not enough: the closed panel's buttons must also be gone from what the GUI
  // offers, or they could still take taps.
  EXPECT_FALSE(run.offered("MusicSwitchButton"));
  EXPECT_TRUE(run.tap("开始游戏"));
}

}  // namespace
