/*
 * Prepares the picture a fade draws over the screen. paint colours the texture's first pixel, and
 * showFullScreen attaches the texture to the fade object and returns the drawing, whose alpha the
 * caller then changes.
 */
#include "player/screen_fade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/game_layers.h"
#include "platform/core/game_object.h"
#include "platform/gui/gui_texture.h"

namespace screen_fade {

namespace {
std::uint8_t byteOf(float v) {
  // Clamped before scaling, so a value outside 0 to 1 cannot wrap around in the byte; 0.5 becomes
  // 127.5 and rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void paint(engine::Texture& texture, const engine::Color& color) {
  texture.setPixel(0, 0, byteOf(color.r), byteOf(color.g), byteOf(color.b), byteOf(color.a));
}

float alphaOf(const engine::GUITexture* drawing) {
  return drawing ? drawing->color.a : 0.0f;
}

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
