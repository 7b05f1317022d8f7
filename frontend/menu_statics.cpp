/*
 * Resets the static members one class at a time, since they outlive the scene objects.
 */
#include "frontend/menu_statics.h"

#include "frontend/campaign_tabs.h"
#include "frontend/level_selection.h"
#include "frontend/texture_controller.h"

namespace menu {

void resetStatics() {
  LevelSelection::resetStatics();
  Compaign1Controller::resetStatics();
  TextureController::resetStatics();
}

}  // namespace menu
