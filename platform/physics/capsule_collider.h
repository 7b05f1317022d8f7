// A capsule collider: `height` end to end and `radius` in object-local metres, along an
// upright axis of the object (0 X, 1 Y, 2 Z; default Y, height 2, radius 0.5).
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);  // >= 0
  float height() const { return height_; }
  void setHeight(float height);  // >= 0; below 2 * radius the capsule is a sphere
  int direction() const { return direction_; }
  void setDirection(int axis);  // 0, 1 or 2

  ColliderShape shape(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
