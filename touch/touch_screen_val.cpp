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

Vec2& TouchScreenVal::rememberedPoint(int fingerId, const Vec2& landing) {
  for (Finger& f : fingers_) {
    if (f.id == fingerId) return f.temp;
  }
  fingers_.push_back({fingerId, landing});
  return fingers_.back().temp;
}

void TouchScreenVal::forgetLifted() {
  const std::vector<engine::Touch>& touches = engine::Input::touches();
  std::erase_if(fingers_, [&](const Finger& f) {
    for (const engine::Touch& t : touches) {
      if (t.fingerId == f.id) return false;
    }
    return true;
  });
}

Vec2 TouchScreenVal::OnDragDirection(bool fixdrag) {
  forgetLifted();
  Vec2 result{0, 0};
  const float h = screenHeight();
  for (const engine::Touch& t : engine::Input::touches()) {
    if (!contains(t.position)) continue;
    const Vec2 point{t.position.x, h - t.position.y};
    Vec2& temp = rememberedPoint(t.fingerId, point);
    controllerPositionNext = point;
    if (t.phase == engine::TouchPhase::Began) {
      temp = point;
      controllerPositionTemp = temp;
      continue;
    }
    const Vec2 step = point - temp;
    if (fixdrag) temp = glm::mix(temp, point, 0.5f);
    controllerPositionTemp = temp;
    if (step != Vec2(0, 0)) result = step;
  }
  return result;
}

Vec2 TouchScreenVal::OnTouchDirection(bool fixdrag) {
  Vec2 sum{0, 0};
  const float h = screenHeight();
  for (const engine::Touch& t : engine::Input::touches()) {
    if (!contains(t.position)) continue;
    const Vec2 point{t.position.x, h - t.position.y};
    Vec2& temp = rememberedPoint(t.fingerId, point);
    controllerPositionNext = point;
    if (t.phase == engine::TouchPhase::Began) {
      temp = point;
      continue;
    }
    const Vec2 d = point - temp;
    sum += Vec2(d.x, -d.y);
    if (fixdrag) temp = glm::mix(temp, point, 0.5f);
  }
  const float length = glm::length(sum);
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
