/*
 * Poses a skeleton for drawing and bounds the result. computeJointMatrices() combines the bones'
 * current world matrices with their bind matrices; worldBoundingSphere() boxes the bones as those
 * matrices place them, then widens the box by a reach measured once in bind space. That reach is
 * cached by refreshBindShape(), and the mutable caches mean that even const calls write to the
 * object.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine {

void SkinnedMeshRenderer::computeJointMatrices(std::vector<Mat4>& out) const {
  std::size_t count = std::min<std::size_t>(bones.size(), kMaxBones);
  out.resize(count);
  const Mat4& fallback = transform().localToWorldMatrix();
  for (std::size_t i = 0; i < count; ++i) {
    GameObject* bone = bones[i].get();
    // A bone without a bind matrix gets the identity.
    const Mat4& bind = i < bindposes.size() ? bindposes[i] : Mat4(1.0f);
    out[i] = bone ? bone->transform().localToWorldMatrix() * bind : fallback;
  }
}

void SkinnedMeshRenderer::refreshBindShape() const {
  const Mesh* mesh = sharedMesh.get();
  // The cache is keyed by the mesh's address, its version and the number of bind poses.
  if (mesh == reachMesh_ && (!mesh || mesh->version() == reachVersion_) &&
      bindBones_.size() == bindposes.size()) {
    return;
  }
  // Bind-space position of each bone: where its inverse bind matrix sends the bone's origin.
  bindBones_.resize(bindposes.size());
  for (std::size_t i = 0; i < bindposes.size(); ++i) {
    bindBones_[i] = Vec3(glm::inverse(bindposes[i])[3]);
  }
  float reach = mesh ? glm::length(mesh->bounds().extents) : 0;
  if (mesh && mesh->skinned() && !bindBones_.empty()) {
    // The extents above serve only meshes without joints or bind poses; here the reach is measured
    // from zero.
    reach = 0;
    for (std::size_t v = 0; v < mesh->positions.size(); ++v) {
      const JointIndices& j = mesh->joints[v];
      const Vec4 w = v < mesh->weights.size() ? mesh->weights[v] : Vec4(1, 0, 0, 0);
      float nearest = 1e30f;
      for (int k = 0; k < 4; ++k) {
        // Influences with no weight, or whose index has no bind pose, don't count. A vertex left
        // with none keeps the 1e30 marker and is skipped below.
        if (w[k] <= 0 || j[k] >= bindBones_.size()) continue;
        nearest = std::min(nearest, glm::length(mesh->positions[v] - bindBones_[j[k]]));
      }
      // A vertex 0.1 from one of its bones and 0.4 from another counts as 0.1; the largest such
      // distance over the mesh becomes the reach.
      if (nearest < 1e30f) reach = std::max(reach, nearest);
    }
  }
  reachMesh_ = mesh;
  reachVersion_ = mesh ? mesh->version() : 0;
  reach_ = reach;
}

Vec4 SkinnedMeshRenderer::worldBoundingSphere() const {
  refreshBindShape();
  computeJointMatrices(jointScratch_);
  GameObject* root = rootBone.get();
  Vec3 lo = (root ? root->transform() : transform()).position(), hi = lo;
  float scale = 0;
  // Each bone where its joint matrix carries it (a missing bone rides on this object).
  for (std::size_t i = 0; i < jointScratch_.size(); ++i) {
    const Mat4& j = jointScratch_[i];
    Vec3 bone = Vec3(j * Vec4(i < bindBones_.size() ? bindBones_[i] : Vec3(0), 1));
    lo = glm::min(lo, bone);
    hi = glm::max(hi, bone);
    // The length of a matrix column is the scale along that axis. The largest one over all joints
    // stretches the bind-space reach into world units.
    scale = std::max(
        {scale, glm::length(Vec3(j[0])), glm::length(Vec3(j[1])), glm::length(Vec3(j[2]))});
  }
  // Without joints the loop above left the scale at 0, so this object's own matrix supplies it.
  if (jointScratch_.empty()) {
    const Mat4& world = transform().localToWorldMatrix();
    scale = std::max(
        {glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
  }
  // With the root at the origin, one bone 2 above it, reach 0.3 and scale 1, the centre is 1 above
  // the origin and the radius 1 + 0.3 = 1.3.
  return Vec4((lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f + reach_ * scale);
}

Material* SkinnedMeshRenderer::materialFor(std::size_t subMesh) const {
  if (materials.empty()) return nullptr;
  // With two materials, sub-mesh 5 uses index 1. The empty check above keeps size() - 1 from
  // wrapping around.
  return materials[std::min(subMesh, materials.size() - 1)].get();
}

const std::vector<SkinnedMeshRenderer*>& SkinnedMeshRenderer::all() {
  return RenderWorld::current().items<SkinnedMeshRenderer>();
}

}  // namespace engine
