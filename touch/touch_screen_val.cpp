/*
 * Measures finger drags inside a screen rectangle. OnDragDirection and OnTouchDirection both run
 * eachStep, which lines fingers_ up with the current touches and then reports a step for each
 * finger that was already inside. They share the remembered points, so with fixdrag a call to one
 * shortens the step the other sees next. Touch positions and AreaTouch have y running up; the
 * points kept here are flipped to run down.
 */
#include "touch/touch_screen_val.h"

#include "platform/core/screen.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"

using engine::Vec2;

namespace touch {

namespace {
float screenHeight() {
  return static_cast<float>(engine::Screen::height());
}
}  // namespace

bool TouchScreenVal::contains(const Vec2& p) const {
  return p.x >= AreaTouch.x && p.x <= AreaTouch.xMax() && p.y >= AreaTouch.y &&
         p.y <= AreaTouch.yMax();
}

bool TouchScreenVal::OnTouchPress() const {
  for (const engine::Touch& t : engine::Input::touches()) {
    if (!contains(t.position)) continue;
    if (t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Stationary)
      return true;
  }
  return false;
}

// The search resumes after the last match, as both lists share one order. With fingers 1, 2, 3 and
// touches 1, 3, 4, fingers 1 and 3 keep their points, 2 is dropped and 4 is added as not yet
// inside.
void TouchScreenVal::followTouches(const std::vector<engine::Touch>& touches) {
  scratch_.clear();
  std::size_t from = 0;
  const float h = screenHeight();
  for (const engine::Touch& t : touches) {
    std::size_t at = from;
    while (at < fingers_.size() && fingers_[at].id != t.fingerId) ++at;
    if (at < fingers_.size()) {
      scratch_.push_back(fingers_[at]);
      from = at + 1;
    } else {
      scratch_.push_back({t.fingerId, {t.position.x, h - t.position.y}, false});
    }
  }
  fingers_.swap(scratch_);
}

template <class F>
void TouchScreenVal::eachStep(bool fixdrag, F&& onStep) {
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  followTouches(touches);
  const float h = screenHeight();
  for (std::size_t i = 0; i < touches.size(); ++i) {
    const engine::Touch& t = touches[i];
    const Vec2 point{t.position.x, h - t.position.y};
    // This index is valid because followTouches has just left one finger per touch, in the same
    // order.
    Finger& finger = fingers_[i];
    const bool entered = !finger.inside;
    finger.inside = contains(t.position);
    if (!finger.inside) continue;
    controllerPositionNext = point;
    // A finger that lands, or slides in from outside, starts from where it is.
    if (entered || t.phase == engine::TouchPhase::Began) {
      finger.temp = controllerPositionTemp = point;
      continue;
    }
    const Vec2 step = point - finger.temp;
    // A finger that moves 8 pixels and then rests gives steps of 8, 4, 2 on successive calls.
    // Without fixdrag the point stays where the finger entered, so the step is the whole offset
    // from there.
    if (fixdrag) finger.temp = glm::mix(finger.temp, point, 0.5f);
    controllerPositionTemp = finger.temp;
    onStep(step);
  }
}

Vec2 TouchScreenVal::OnDragDirection(bool fixdrag) {
  Vec2 result{0, 0};
  eachStep(fixdrag, [&result](const Vec2& step) {
    // A resting finger must not wipe out the step of one handled before it.
    if (step != Vec2(0, 0)) result = step;
  });
  return result;
}

Vec2 TouchScreenVal::OnTouchDirection(bool fixdrag) {
  Vec2 sum{0, 0};
  eachStep(fixdrag, [&sum](const Vec2& step) { sum += Vec2(step.x, -step.y); });
  const float length = glm::length(sum);
  // Opposite drags can cancel out, and a zero sum is returned as it is to avoid dividing by zero.
  return length > 0 ? sum / length : sum;
}

void TouchScreenVal::Draw(const engine::TexturePtr& circle, bool bg) const {
  if (bg) {
    const float h = screenHeight();
    engine::GUI::box({AreaTouch.x, h - AreaTouch.yMax(), AreaTouch.width, AreaTouch.height});
  }
  if (circle) {
    engine::GUI::drawTexture({controllerPositionNext.x - 25, controllerPositionNext.y - 25, 50, 50},
                             circle);
  }
}

}  // namespace touch
