// The drawing both screen fades share: a full-screen picture on the fade layer, over everything.
#pragma once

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

}  // namespace screen_fade
