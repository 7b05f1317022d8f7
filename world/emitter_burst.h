// Fires the particle emitters held under an effect holder (explosions, splashes, the wake):
// each child with an emitter is moved to a point, turned, and emits one burst.
#pragma once

#include <string_view>

#include "platform/core/mathf.h"

namespace engine {
class Transform;
}

struct EmitterBurst {
  engine::Vec3 at{0};        // where the children go
  std::string_view special;  // a child of this name is raised by specialLift instead
  float specialLift = 0;     // metres up (negative: down) for the special child
  float lift = 0;            // metres up for every other child
  engine::Quat rotation{1, 0, 0, 0};

  // Nothing without a holder; children without an emitter are left alone.
  void fire(engine::Transform* holder) const;
  // World up turned onto the holder's up: how splashes and explosions sit on their surface.
  static engine::Quat alongUp(const engine::Transform& holder);
};
