// A static terrain height-field collider: the grid starts at the object's origin and spans +X, +Z.
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class TerrainCollider final : public Collider {
 public:
  const HeightGrid& grid() const { return grid_; }
  // A grid with fewer than 2 x 2 samples or the wrong number of heights leaves it empty.
  void setGrid(HeightGrid grid);
  // Height of the surface (world metres) above world (x, z), or the origin's height outside.
  float sampleHeight(const Vec3& worldPosition) const;

  ColliderShape shape(const Vec3& scale) const override;

 private:
  HeightGrid grid_;
};

}  // namespace engine
