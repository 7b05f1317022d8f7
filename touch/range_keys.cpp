/*
 * Turns keys into touch events pushed to the input module, so the rig's own touch handling does
 * the work. update moves the look finger first, then steps a zoom tap that spans two frames, then
 * reads the wheel and the pause key. Each landed finger needs a matching end; the private fields
 * remember which are down, and onDisable lifts them.
 */
#include "touch/range_keys.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_module.h"
#include "touch/fps_input_controller.h"
#include "touch/gun.h"
#include "touch/gun_handdle.h"
#include "touch/range_hud.h"

using engine::InputEventType;
using engine::Vec2;

namespace touch {

namespace {
bool anyHeld(const std::vector<std::string>& keys) {
  return std::any_of(keys.begin(), keys.end(),
                     [](const std::string& k) { return engine::Input::getKey(k); });
}
constexpr float kEdge = 24;  // pixels kept from the look area's edges before the finger lands again
}  // namespace

// Without controls the area is taken to start 100 pixels left of the middle: on a 1000 wide window
// left is 400 and the finger lands at x = 700.
Vec2 RangeKeys::lookHome() const {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  float left = w / 2 - 100;
  if (const FPSInputController* c = controls.get()) left = c->touchMove.AreaTouch.x;
  left = std::clamp(left, 0.0f, w);
  return {(left + w) / 2, h / 2};
}

void RangeKeys::push(InputEventType type, int finger, const Vec2& at) {
  auto* input = gameObject().engine().module<engine::InputModule>();
  if (!input) return;
  engine::InputEvent e;
  e.type = type;
  e.finger = finger;
  e.x = at.x;
  e.y = at.y;
  input->push(e);
}

// Ends the touch under the id it began with, so it must run before useB_ flips.
void RangeKeys::lift() {
  if (!down_) return;
  push(InputEventType::TouchEnd, useB_ ? kLookFingerB : kLookFingerA, at_);
  down_ = false;
}

void RangeKeys::look(float dt) {
  Vec2 way{0, 0};
  if (anyHeld(leftKeys)) way.x -= 1;
  if (anyHeld(rightKeys)) way.x += 1;
  if (anyHeld(upKeys)) way.y -= 1;  // window pixels grow downwards; a finger up looks up
  if (anyHeld(downKeys)) way.y += 1;
  // Opposite keys cancel out and lift the finger, just as releasing them does.
  if (way == Vec2(0, 0)) {
    lift();
    return;
  }
  const Vec2 home = lookHome();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // Solves lookHome's average for the left edge: 2 * 700 - 1000 = 400.
  const float left = std::max(0.0f, 2 * home.x - w);
  const bool nearEdge =
      at_.x < left + kEdge || at_.x > w - kEdge || at_.y < kEdge || at_.y > h - kEdge;
  if (down_ && nearEdge) {
    // The other finger lands at home in the same frame, so the slide goes on.
    lift();
    useB_ = !useB_;
  }
  if (!down_) {
    at_ = home;
    push(InputEventType::TouchBegin, useB_ ? kLookFingerB : kLookFingerA, at_);
    down_ = true;
    // The landing frame sends no move; sliding starts on the next update.
    return;
  }
  at_ += way * (lookPixelsPerSecond * dt);
  push(InputEventType::TouchMove, useB_ ? kLookFingerB : kLookFingerA, at_);
}

void RangeKeys::tapZoom() {
  const FPSInputController* c = controls.get();
  if (!c) return;
  const engine::Rect r = c->zoomButtonOnScreen();
  zoomAt_ = {r.x + r.width / 2, r.y + r.height / 2};
  push(InputEventType::TouchBegin, kZoomFinger, zoomAt_);
  zoomPhase_ = 1;
}

void RangeKeys::update() {
  // Unscaled time keeps the finger's speed independent of the time scale, which a pause sets to 0.
  look(engine::Time::unscaledDeltaTime());
  if (zoomPhase_ == 1) {
    push(InputEventType::TouchEnd, kZoomFinger, zoomAt_);
    zoomPhase_ = 0;
  } else if (engine::Input::getKeyDown(zoomKey) ||
             engine::Input::getMouseButtonDown(zoomMouseButton)) {
    tapZoom();
  }
  const float wheel = engine::Input::mouseScrollDelta().y;
  GunHanddle* rack = guns.get();
  const Gun* gun = rack ? rack->CurrentGun.get() : nullptr;
  // Only the wheel's direction is used: 1 asks for the next step and 0 for the previous one.
  if (wheel != 0 && gun && gun->Zooming) rack->ZoomAdjust(wheel > 0 ? 1.0f : 0.0f);
  if (engine::Input::getKeyDown(pauseKey)) {
    if (RangeHud* h = hud.get()) h->togglePause();
  }
}

void RangeKeys::onDisable() {
  lift();
  if (zoomPhase_ == 1) push(InputEventType::TouchEnd, kZoomFinger, zoomAt_);
  zoomPhase_ = 0;
}

}  // namespace touch
