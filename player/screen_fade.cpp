#include "player/screen_fade.h"

#include "game/game_layers.h"
#include "platform/core/game_object.h"
#include "platform/gui/gui_texture.h"

namespace screen_fade {

engine::GUITexture* showFullScreen(engine::GameObject& fade, const engine::TexturePtr& texture) {
  fade.setLayer(layers::kScreenFades);
  fade.transform().setPosition({0.5f, 0.5f, kFadeDepth});
  fade.transform().setLocalScale({1, 1, 1});
  auto* drawing = fade.getComponent<engine::GUITexture>();
  if (!drawing) drawing = fade.addComponent<engine::GUITexture>();
  drawing->texture = texture;
  drawing->pixelInset = {0, 0, 0, 0};
  drawing->color.a = 0;
  return drawing;
}

}  // namespace screen_fade
