// The short red flash over the screen when the player is hurt; removes its object when done.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"

namespace engine {
class GameObject;
class GUITexture;
}  // namespace engine

class PainFade : public engine::Component {
 public:
  engine::Ref<engine::GameObject> painFadeObj;  // the object carrying the fade (itself when unset)

  // Flashes `fadeTexture` (its pixel 0,0 set to `color`) at color's alpha, fading to 0 over
  // fadeLength seconds.
  void FadeIn(engine::Color color, engine::TexturePtr fadeTexture, float fadeLength);

  // The drawing's alpha now (0 when nothing is drawn).
  float alpha() const;

 private:
  engine::Routine fade(float fadeLength, float peak);
  engine::GameObject& fadeObject();

  engine::Ref<engine::GUITexture> drawing_;
};
