#include "platform/gui/pointer.h"

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_module.h"

namespace engine {

namespace {
// The input facade counts from the bottom left, the GUI from the top left.
Vec2 fromBottomLeft(const Vec2& p) {
  return {p.x, static_cast<float>(Screen::height()) - p.y};
}
}  // namespace

void readInputPointers(std::vector<PointerSample>& out) {
  out.clear();
  // Without input there is no pointer, not a mouse parked in a corner.
  Engine* engine = Engine::current();
  if (!engine || !engine->module<InputModule>()) return;
  // Desktop input may mirror the mouse as a touch; reading one or the other never counts twice.
  if (Input::touchCount() > 0) {
    for (const Touch& t : Input::touches()) {
      PointerSample p;
      p.id = t.fingerId;
      p.position = fromBottomLeft(t.position);
      p.began = t.phase == TouchPhase::Began;
      p.ended = t.phase == TouchPhase::Ended;
      p.canceled = t.phase == TouchPhase::Canceled;
      p.held = !p.ended && !p.canceled;
      out.push_back(p);
    }
    return;
  }
  PointerSample mouse;
  mouse.position = fromBottomLeft(Input::mousePosition());
  mouse.began = Input::getMouseButtonDown(0);
  mouse.ended = Input::getMouseButtonUp(0);
  mouse.held = Input::getMouseButton(0);
  out.push_back(mouse);
}

}  // namespace engine
