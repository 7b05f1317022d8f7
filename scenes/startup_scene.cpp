#include "battle/prefs.h"
#include "platform/core/engine.h"
#include "scenes/game_scenes.h"

namespace scenes {

void buildStartupScene(engine::Scene& scene) {
  scene.createObject("Prefs")->addComponent<Prefs>();
}

}  // namespace scenes
