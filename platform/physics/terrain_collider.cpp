/*
 * Holds a grid of heights, lends it to physics as a shape and answers height queries from it
 * directly by bilinear interpolation.
 */
#include "platform/physics/terrain_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace engine {

void TerrainCollider::setGrid(HeightGrid grid) {
  grid_ = std::move(grid);
  shapeChanged();
}

float TerrainCollider::sampleHeight(const Vec3& worldPosition) const {
  const Transform& t = transform();
  const HeightGrid& g = grid_;
  if (g.columns < 2 || g.rows < 2 ||
      g.heights.size() != static_cast<std::size_t>(g.columns) * g.rows) {
    return t.position().y;
  }
  Vec3 local = t.inverseTransformPoint(worldPosition);
  float gx = local.x / g.size.x * static_cast<float>(g.columns - 1);
  float gz = local.z / g.size.y * static_cast<float>(g.rows - 1);
  // Written as a negation so that NaN, from a zero grid size for instance, also takes the
  // fallback.
  if (!(gx >= 0.0f && gz >= 0.0f && gx <= g.columns - 1 && gz <= g.rows - 1)) {
    return t.position().y;
  }
  // Keeps x0 + 1 on the grid at the far edge: with 5 columns, gx = 4 gives x0 = 3 and fx = 1.
  int x0 = std::min(static_cast<int>(gx), g.columns - 2);
  int z0 = std::min(static_cast<int>(gz), g.rows - 2);
  float fx = gx - x0, fz = gz - z0;
  auto h = [&](int x, int z) { return g.heights[static_cast<std::size_t>(z) * g.columns + x]; };
  float near = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * fx;
  float far = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * fx;
  float height = near + (far - near) * fz;
  return t.transformPoint(Vec3(local.x, height, local.z)).y;
}

ColliderShape TerrainCollider::shape(const Vec3& scale) const {
  ColliderShape s;
  s.kind = ShapeKind::Terrain;
  // Only a pointer to the member: it holds while this collider lives and its grid is not replaced.
  s.grid = &grid_;
  s.scale = scale;
  return s;
}

}  // namespace engine
