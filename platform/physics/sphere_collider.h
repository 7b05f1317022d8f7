// A sphere collider: `radius` in object-local metres (default 0.5) around `center`.
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);  // >= 0

  ColliderShape shape(const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
