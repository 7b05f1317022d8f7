// A box collider: `size` in object-local metres (default 1 x 1 x 1) around `center`.
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& size);  // negative components count as their absolute value

  ColliderShape shape(const Vec3& scale) const override;

 private:
  Vec3 size_{1.0f};
};

}  // namespace engine
