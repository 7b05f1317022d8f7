// A rectangle of the screen that reads the drags of the touches inside it (screen pixels from
// the bottom left; its edges count as inside).
#pragma once

#include <vector>

#include "platform/core/mathf.h"
#include "platform/render/draw_list_2d.h"
#include "platform/render/texture.h"

namespace engine {
struct Touch;
}

namespace touch {

class TouchScreenVal {
 public:
  TouchScreenVal() = default;
  explicit TouchScreenVal(const engine::Rect& area) : AreaTouch(area) {}

  engine::Rect AreaTouch;
  engine::Vec2 controllerPositionTemp{0, 0};  // smoothed previous point (x, screen height - y)
  engine::Vec2 controllerPositionNext{0, 0};  // latest point (x, screen height - y)

  bool contains(const engine::Vec2& point) const;
  // Whether a touch inside has just landed or rests.
  bool OnTouchPress() const;
  // The drag step of the last touch inside that moved (pixels, y down); each finger keeps its
  // own remembered point, so a second finger (one resting on the fire button) never makes the
  // view jump by the distance between them. With fixdrag the remembered point moves half-way
  // to the finger each call, so a finger at rest after a drag glides to a stop.
  engine::Vec2 OnDragDirection(bool fixdrag);
  // The sum of (dx, -dy) over the touches inside, normalised.
  engine::Vec2 OnTouchDirection(bool fixdrag);
  // In a GUI pass: the area (when bg) and a 50 x 50 marker on the latest point.
  void Draw(const engine::TexturePtr& circle, bool bg) const;

 private:
  struct Finger {
    int id;
    engine::Vec2 temp;
    bool inside = false;  // inside the area at the last look
  };
  // Brings the remembered points into the order of this frame's touches (fingers keep their
  // order of landing, new ones come last), dropping fingers that have lifted: one pass.
  void followTouches(const std::vector<engine::Touch>& touches);
  // Hands the step of every touch inside the area that did not just arrive to onStep.
  template <class F>
  void eachStep(bool fixdrag, F&& onStep);

  std::vector<Finger> fingers_;  // one per current touch, in the touches' order
  std::vector<Finger> scratch_;
};

}  // namespace touch
