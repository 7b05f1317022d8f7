// The drawing both screen fades share: a full-screen picture on the fade layer, over everything.
#pragma once

#include "platform/core/mathf.h"
#include "platform/render/texture.h"

namespace engine {
class GameObject;
class GUITexture;
}  // namespace engine

namespace screen_fade {

inline constexpr float kFadeDepth = 1000;

// Puts `fade` on the fade layer at the screen's centre and gives it (or reuses) a full-screen
// picture of `texture`, transparent until the fade sets its alpha.
engine::GUITexture* showFullScreen(engine::GameObject& fade, const engine::TexturePtr& texture);
// Paints the fade's one-pixel picture in `color`.
void paint(engine::Texture& texture, const engine::Color& color);
// The fade's current opacity; 0 before it has a picture.
float alphaOf(const engine::GUITexture* drawing);

}  // namespace screen_fade
