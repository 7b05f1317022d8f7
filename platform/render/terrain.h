// Ground from a height map: a grid of height samples over a rectangle, drawn as one mesh.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_world.h"

namespace engine {

// The grid starts at the object's position and spans +X and +Z; the object's rotation and scale
// are not applied.
class Terrain : public RenderListed<Terrain> {
 public:
  Vec3 size{100, 30, 100};  // metres: width (x), the height of a sample of 1 (y), depth (z)
  MaterialPtr material;     // null: the default white material
  bool castShadows = true;

  // Samples row by row along +Z, each row samplesX values along +X, each 0..1 of size.y.
  // Fewer than 2 samples a side, or a count that doesn't match, leaves the terrain flat (and logs).
  void setHeights(int samplesX, int samplesZ, std::vector<float> heights);
  int samplesX() const { return samplesX_; }
  int samplesZ() const { return samplesZ_; }
  const std::vector<float>& heights() const { return heights_; }

  // Metres of the surface above the terrain's own origin under a world point (clamped to the edge),
  // interpolated over the same triangles that are drawn.
  float sampleHeight(const Vec3& worldPosition) const;
  // The drawn mesh in the terrain's space, rebuilt after the heights or the size change.
  const MeshPtr& mesh();

  // The first enabled terrain on an active object, or null.
  static Terrain* activeTerrain();
  static const std::vector<Terrain*>& all();

 private:
  float sample(int x, int z) const;

  int samplesX_ = 2, samplesZ_ = 2;
  std::vector<float> heights_ = std::vector<float>(4, 0.0f);
  MeshPtr mesh_;
  Vec3 meshSize_{0};
  bool meshDirty_ = true;
};

}  // namespace engine
