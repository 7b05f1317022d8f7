#include "scenes/game_scenes.h"

#include "platform/core/engine.h"

namespace scenes {

void registerGameScenes(engine::Engine& engine) {
  engine.registerScene(kStartupScene, buildStartupScene);
}

}  // namespace scenes
