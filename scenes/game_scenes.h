// Registers every scene of the game with the engine.
#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace scenes {

inline constexpr const char* kStartupScene = "Startup";

// Also names the layers and adds the game's sections to `--dump-state`.
void registerGameScenes(engine::Engine& engine);

// The notice, then the loading indicator; moves on to "mainmenu" after a second.
void buildStartupScene(engine::Scene& scene);
// "MainMenu": the title, the map and level pages, the settings panel.
void buildMainMenuScene(engine::Scene& scene);
// "Shop": the four guns on a turning stand.
void buildShopScene(engine::Scene& scene);
// "GamePlay1" .. "GamePlay5" share one level.
void buildBattleScene(engine::Scene& scene);
// "WeaponRange": a firing range with every gun, surfaces of each kind and target dummies.
void buildWeaponRangeScene(engine::Scene& scene);
// "Demo": the engine's facilities in one place.
void buildFullDemoScene(engine::Scene& scene);

}  // namespace scenes
