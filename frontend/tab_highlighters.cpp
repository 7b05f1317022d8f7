/*
 * Every frame compares the shared TextureController::texturestate with the tab number given at
 * construction and puts the matching picture on the image.
 */
#include "frontend/tab_highlighters.h"

#include "frontend/texture_controller.h"
#include "platform/core/game_object.h"
#include "platform/gui/ui_image.h"

void TabHighlighter::update() {
  engine::UIImage* picture = image ? image.get() : getComponent<engine::UIImage>();
  if (!picture) return;
  const engine::SpritePtr& wanted =
      TextureController::texturestate == state_ ? activetexture : normaltexture;
  // An unset picture leaves the one already shown in place.
  if (wanted) picture->sprite = wanted;
}

playActive::playActive() : TabHighlighter(TextureController::kPlay) {}
settingactive::settingactive() : TabHighlighter(TextureController::kSettings) {}
