/*
 * Runs a full-screen colour fade as a routine. FadeAndLoadLevel paints a new one-pixel texture,
 * has screen_fade show it on the fade object, then starts one of two routines that move the
 * drawing's alpha once a frame. Both end by destroying the fade object and releasing the texture.
 */
#include "player/level_load_fade.h"

#include <algorithm>
#include <cmath>

#include "game/mission_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/gui/gui_texture.h"
#include "player/screen_fade.h"

engine::GameObject& LevelLoadFade::fadeObject() {
  engine::GameObject* obj = LevelLoadFadeobj.get();
  return obj ? *obj : gameObject();
}

float LevelLoadFade::alpha() const {
  return screen_fade::alphaOf(drawing_.get());
}

void LevelLoadFade::setAlpha(float a) {
  // The clamp absorbs the last step, where elapsed may pass fadeLength and push the value below 0
  // or above 1.
  if (engine::GUITexture* d = drawing_.get()) d->color.a = engine::mathf::clamp01(a);
}

void LevelLoadFade::FadeAndLoadLevel(engine::Color color, float fadeLength, bool fadeIn) {
  texture_ = std::make_shared<engine::Texture>(1, 1, 0u);
  screen_fade::paint(*texture_, color);
  drawing_ = screen_fade::showFullScreen(fadeObject(), texture_);
  if (fadeIn) {
    startRoutine(fadeInRoutine(fadeLength));
  } else {
    startRoutine(fadeOutRoutine(fadeLength));
  }
}

engine::Routine LevelLoadFade::fadeInRoutine(float fadeLength) {
  engine::dontDestroyOnLoad(&fadeObject());
  setAlpha(0);
  float elapsed = 0;
  while (elapsed < fadeLength) {
    // With fadeLength 2 and elapsed 0.5 the alpha is 1 - 0.25 = 0.75. A length of 0 skips the
    // loop, so the division never sees it.
    elapsed += engine::Time::deltaTime();
    setAlpha(1 - elapsed / fadeLength);
    co_await engine::nextFrame();
  }
  engine::destroy(&fadeObject());
  texture_.reset();
}

engine::Routine LevelLoadFade::fadeOutRoutine(float fadeLength) {
  engine::log("fadein");
  setAlpha(0);
  float elapsed = 0;
  while (elapsed < fadeLength) {
    elapsed += engine::Time::deltaTime();
    setAlpha(elapsed / fadeLength);
    co_await engine::nextFrame();
  }
  co_await engine::waitSeconds(kHandOverWait);
  GUI_ControllerState::missionrelive = true;
  GUI_ControllerState::resume = false;
  engine::destroy(&fadeObject());
  texture_.reset();
}
