/*
 * Shows a picture over the whole screen and fades it from the colour's own alpha to nothing.
 * FadeIn shows the texture and starts the routine, which destroys the fade object at the end.
 */
#include "player/pain_fade.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/gui/gui_texture.h"
#include "player/screen_fade.h"

engine::GameObject& PainFade::fadeObject() {
  engine::GameObject* obj = painFadeObj.get();
  return obj ? *obj : gameObject();
}

float PainFade::alpha() const {
  return screen_fade::alphaOf(drawing_.get());
}

void PainFade::FadeIn(engine::Color color, engine::TexturePtr fadeTexture, float fadeLength) {
  if (fadeTexture) {
    screen_fade::paint(*fadeTexture, color);
  }
  drawing_ = screen_fade::showFullScreen(fadeObject(), fadeTexture);
  startRoutine(fade(fadeLength, color.a));
}

engine::Routine PainFade::fade(float fadeLength, float peak) {
  if (engine::GUITexture* d = drawing_.get()) d->color.a = 0;
  peak = engine::mathf::clamp01(peak);
  float elapsed = 0;
  while (true) {
    elapsed += engine::Time::deltaTime();
    // A length of 0 gives alpha 0 instead of a division, and the check below ends the fade in the
    // same pass. Peak 0.8, length 2 and elapsed 0.5 give 0.8 * 0.75 = 0.6.
    float a = fadeLength > 0 ? peak * (1 - elapsed / fadeLength) : 0.0f;
    if (engine::GUITexture* d = drawing_.get()) d->color.a = engine::mathf::clamp01(a);
    if (elapsed >= fadeLength) {
      engine::destroy(&fadeObject());
      co_return;
    }
    co_await engine::nextFrame();
  }
}
