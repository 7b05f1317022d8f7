/*
 * Registers the mission dump and defines the layers, then hands the engine scene names paired with
 * builder functions; no builder is called here.
 */
#include "scenes/game_scenes.h"

#include "battle/mission_dump.h"
#include "game/game_layers.h"
#include "platform/core/engine.h"
#include "scenes/sniper_range.h"

namespace scenes {

void registerGameScenes(engine::Engine& engine) {
  registerMissionDump();
  layers::defineGameLayers();
  engine.registerScene(kStartupScene, buildStartupScene);
  engine.registerScene("MainMenu", buildMainMenuScene);
  engine.registerScene("Shop", buildShopScene);
  engine.registerScene("Demo", buildFullDemoScene);
  engine.registerScene("Sniper", buildSniperRange);
  engine.registerScene("WeaponRange", buildWeaponRangeScene);
  // GamePlay1 to GamePlay5 are five names for one builder.
  for (int i = 1; i <= 5; ++i) {
    engine.registerScene("GamePlay" + std::to_string(i), buildBattleScene);
  }
}

}  // namespace scenes
