// A part of a range target's body that a bullet can find: how much more it hurts, and whether
// it is the head.
#pragma once

#include "platform/core/component.h"

namespace touch {

class RangeHitZone : public engine::Component {
 public:
  float damageMultiplier = 1;
  bool head = false;
};

}  // namespace touch
