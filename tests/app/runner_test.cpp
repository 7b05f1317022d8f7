#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/app_runner.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"

using namespace engine;

namespace {

// Stores a value as it is switched off and another as it is destroyed, as a game's save-on-exit
// code does when the player quits.
class SaveOnQuit : public Component {
 public:
  void onDisable() override { PlayerPrefs::setInt("SavedOnDisable", 11); }
  void onDestroy() override { PlayerPrefs::setInt("SavedOnDestroy", 12); }
};

TEST(AppRunner, WhatComponentsStoreWhileTheGameQuitsReachesTheFile) {
  auto path =
      std::filesystem::temp_directory_path() / ("fps-runner-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(path);
  GameDefinition game;
  game.startScene = "Quit";
  game.registerScenes = [](Engine& engine) {
    engine.registerScene(
        "Quit", [](Scene& scene) { scene.createObject("Saver")->addComponent<SaveOnQuit>(); });
  };
  RunOptions options;
  options.headless = true;
  options.frames = 3;
  options.prefsPath = path.string();
  ASSERT_EQ(runGame(options, game), 0);

  PrefsStore stored(path);
  EXPECT_EQ(stored.getInt("SavedOnDisable", -1), 11);
  EXPECT_EQ(stored.getInt("SavedOnDestroy", -1), 12);
  // And nothing lingers in the stand-in store the runner falls back to.
  EXPECT_FALSE(PlayerPrefs::hasKey("SavedOnDestroy"));
  std::filesystem::remove(path);
}

}  // namespace
