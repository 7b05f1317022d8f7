/*
 * Stores a grid of height samples and answers from it in two ways: sampleHeight() interpolates
 * under a point, and mesh() builds the triangles to draw. Both read heights through sample() and
 * split cells along the same diagonal, so a change to one split must be made in the other too.
 * Setting heights only marks the mesh as stale; the rebuild waits for the next mesh() call.
 */
#include "platform/render/terrain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {

void Terrain::setHeights(int samplesX, int samplesZ, std::vector<float> heights) {
  // A refused grid changes nothing, so the earlier heights stay. Two samples a side is the least
  // that makes a cell, and the code below divides by the sample count minus one.
  if (samplesX < 2 || samplesZ < 2 ||
      heights.size() != static_cast<std::size_t>(samplesX) * samplesZ) {
    logWarning(str("Terrain heights refused: ", samplesX, " x ", samplesZ, " samples but ",
                   static_cast<int>(heights.size()), " values"));
    return;
  }
  samplesX_ = samplesX;
  samplesZ_ = samplesZ;
  heights_ = std::move(heights);
  meshDirty_ = true;
}

float Terrain::sample(int x, int z) const {
  x = std::clamp(x, 0, samplesX_ - 1);
  z = std::clamp(z, 0, samplesZ_ - 1);
  return heights_[static_cast<std::size_t>(z) * samplesX_ + x] * size.y;
}

float Terrain::sampleHeight(const Vec3& worldPosition) const {
  Vec3 local = worldPosition - transform().position();
  float gx = mathf::clamp01(size.x > 0 ? local.x / size.x : 0) * (samplesX_ - 1);
  float gz = mathf::clamp01(size.z > 0 ? local.z / size.z : 0) * (samplesZ_ - 1);
  // On the far edge gx equals samplesX_ - 1, where no cell starts, so the last cell is used with a
  // fraction of 1. With 5 samples over 100 metres, x = 30 gives gx = 1.2, which is cell 1 and
  // fraction 0.2; x = 100 gives cell 3 and fraction 1.
  int x = std::min(static_cast<int>(gx), samplesX_ - 2);
  int z = std::min(static_cast<int>(gz), samplesZ_ - 2);
  float fx = gx - x, fz = gz - z;
  float h00 = sample(x, z), h10 = sample(x + 1, z), h01 = sample(x, z + 1),
        h11 = sample(x + 1, z + 1);
  // Each cell is split along its (0,0)-(1,1) diagonal, as the mesh is.
  if (fx >= fz) return h00 + (h10 - h00) * fx + (h11 - h10) * fz;
  // The other triangle is walked along z first, then x. Heights h00 = 0, h01 = 2, h11 = 3 at fx =
  // 0.25, fz = 0.5 give 0 + 1 + 0.25 = 1.25.
  return h00 + (h01 - h00) * fz + (h11 - h01) * fx;
}

const MeshPtr& Terrain::mesh() {
  if (!mesh_) mesh_ = std::make_shared<Mesh>();
  // size is a public field that can change without a call, so it is compared with the size last
  // built.
  if (!meshDirty_ && meshSize_ == size) return mesh_;
  Mesh& m = *mesh_;
  m.positions.clear();
  m.uvs.clear();
  m.indices.clear();
  for (int z = 0; z < samplesZ_; ++z) {
    for (int x = 0; x < samplesX_; ++x) {
      Vec2 uv{float(x) / (samplesX_ - 1), float(z) / (samplesZ_ - 1)};
      m.positions.push_back({uv.x * size.x, sample(x, z), uv.y * size.z});
      m.uvs.push_back(uv);
    }
  }
  // Matches the order in which the vertices were pushed above: x runs fastest, then z.
  auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * samplesX_ + x); };
  for (int z = 0; z + 1 < samplesZ_; ++z) {
    for (int x = 0; x + 1 < samplesX_; ++x) {
      // Clockwise seen from above.
      m.indices.insert(m.indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
      m.indices.insert(m.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
    }
  }
  m.name = "Terrain";
  m.recalculateNormals();
  meshSize_ = size;
  meshDirty_ = false;
  return mesh_;
}

Terrain* Terrain::activeTerrain() {
  for (Terrain* t : RenderWorld::current().items<Terrain>()) {
    if (t->gameObject().activeInHierarchy()) return t;
  }
  return nullptr;
}
const std::vector<Terrain*>& Terrain::all() {
  return RenderWorld::current().items<Terrain>();
}

}  // namespace engine
