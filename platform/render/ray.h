// A half-line in world space: origin plus a unit direction (what cameras hand to physics queries).
#pragma once

#include "platform/core/mathf.h"

namespace engine {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
