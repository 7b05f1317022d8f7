// Registers every scene of the game with the engine.
#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace scenes {

inline constexpr const char* kStartupScene = "Startup";

void registerGameScenes(engine::Engine& engine);

// The first scene: keeps the progress store's accessor alive for the whole run.
void buildStartupScene(engine::Scene& scene);

}  // namespace scenes
