// What a touch-kit control (the stick, a round button) shares: a placement in reference units
// that the TouchLayout above it turns into a place on the screen.
#pragma once

#include <optional>

#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {

class Component;
class TouchLayout;

// Where a control sits, in reference units of its layout (y up, as screen elements count).
struct TouchPlacement {
  Vec2 anchor{0, 0};     // 0..1 of the safe area from its bottom left: (1, 0) the bottom right
  Vec2 offset{0, 0};     // reference units from the anchor to the control's centre
  float diameter = 100;  // reference units: a button's disc, the stick's base
};

class TouchControl {
 public:
  virtual ~TouchControl() = default;

  // Set: the control is placed by the TouchLayout on its object or above it (or, without one,
  // by a layout of its own with the default scaler); not set: it keeps its own placement.
  std::optional<TouchPlacement> placement;

  // The side of the square that takes its touches over its diameter (1 for a disc; the stick
  // takes touches in a zone beyond its base).
  virtual float reach() const { return 1; }

 protected:
  // Its centre (screen pixels from the bottom left) and the layout's scale (screen pixels per
  // reference unit) now; false without a placement.
  bool placedAt(Vec2& centre, float& scale) const;
  virtual const Component& self() const = 0;

 private:
  mutable Ref<TouchLayout> layout_;
};

}  // namespace engine
