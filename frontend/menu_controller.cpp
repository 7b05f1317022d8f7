#include "frontend/menu_controller.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

void MenuController::start() {
  // A restart or a revive adds another cover before the first has faded: remove them all.
  for (engine::GameObject* cover : engine::findGameObjectsWithTag(kFadeTag)) {
    engine::log("MenuController: a fade cover from the battle removed");
    engine::destroy(cover);
  }
}
