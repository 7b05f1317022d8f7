// The slow fade from or to a colour at level start, restart and death; after a fade-out it hands
// the death over to the HUD's mission record. Loads no scene, despite its name.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"

namespace engine {
class GameObject;
class GUITexture;
}  // namespace engine

class LevelLoadFade : public engine::Component {
 public:
  static constexpr float kHandOverWait = 1;  // s after a fade-out before the HUD takes over

  engine::Ref<engine::GameObject> LevelLoadFadeobj;  // the object carrying the fade (itself)

  // fadeIn: from `color` to clear; otherwise from clear to `color`, then the hand-over.
  void FadeAndLoadLevel(engine::Color color, float fadeLength, bool fadeIn);

  float alpha() const;

 private:
  engine::Routine fadeInRoutine(float fadeLength);
  engine::Routine fadeOutRoutine(float fadeLength);
  engine::GameObject& fadeObject();
  void setAlpha(float a);

  engine::Ref<engine::GUITexture> drawing_;
  engine::TexturePtr texture_;
};
