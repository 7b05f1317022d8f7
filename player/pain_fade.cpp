#include "player/pain_fade.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/gui/gui_texture.h"
#include "player/screen_fade.h"

namespace {

std::uint8_t byteOf(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

engine::GameObject& PainFade::fadeObject() {
  engine::GameObject* obj = painFadeObj.get();
  return obj ? *obj : gameObject();
}

float PainFade::alpha() const {
  const engine::GUITexture* d = drawing_.get();
  return d ? d->color.a : 0.0f;
}

void PainFade::FadeIn(engine::Color color, engine::TexturePtr fadeTexture, float fadeLength) {
  if (fadeTexture) {
    fadeTexture->setPixel(0, 0, byteOf(color.r), byteOf(color.g), byteOf(color.b), byteOf(color.a));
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
    float a = fadeLength > 0 ? peak * (1 - elapsed / fadeLength) : 0.0f;
    if (engine::GUITexture* d = drawing_.get()) d->color.a = engine::mathf::clamp01(a);
    if (elapsed >= fadeLength) {
      engine::destroy(&fadeObject());
      co_return;
    }
    co_await engine::nextFrame();
  }
}
