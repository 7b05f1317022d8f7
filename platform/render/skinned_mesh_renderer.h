// Draws a mesh bent by a skeleton: each vertex follows up to four bone objects, skinned on the GPU.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_world.h"

namespace engine {

// Vertex positions of the mesh are in its bind space; joint i of a vertex moves it by
// bones[i]'s world matrix times bindposes[i] (the bone's inverse bind matrix), so the object this
// renderer sits on does not move the mesh: its bones do.
class SkinnedMeshRenderer : public RenderListed<SkinnedMeshRenderer> {
 public:
  static constexpr int kMaxBones = 128;  // bones beyond this are drawn in bind pose (and logged)

  MeshPtr sharedMesh;                  // needs joints and weights; shared by every instance
  std::vector<MaterialPtr> materials;  // one per sub-mesh; missing ones use the last (or white)
  std::vector<Ref<GameObject>> bones;  // ordered as the mesh's joint indices
  std::vector<Mat4> bindposes;         // one per bone: mesh space to the bone's space at bind
  Ref<GameObject> rootBone;            // where the bounds are measured from; null: this object
  bool castShadows = true;
  bool receiveShadows = true;

  // World matrices the GPU skins with, one per bone (bone world times bindpose). A destroyed or
  // missing bone uses this object's world matrix, so its vertices stay with the body.
  void computeJointMatrices(std::vector<Mat4>& out) const;
  // World-space bounding sphere of the posed mesh: centre and radius (covers every bone plus the
  // farthest vertex from the bones that move it).
  Vec4 worldBoundingSphere() const;
  // The material of sub-mesh i, or null for the default.
  Material* materialFor(std::size_t subMesh) const;

  // Enabled skinned renderers on active objects of the engine, in enabling order.
  static const std::vector<SkinnedMeshRenderer*>& all();

 private:
  // Caches the bones' bind positions and the farthest a vertex lies from the bones moving it.
  void refreshBindShape() const;

  mutable const Mesh* reachMesh_ = nullptr;
  mutable std::uint64_t reachVersion_ = 0;
  mutable float reach_ = 0;  // metres, in bind space
  mutable std::vector<Vec3> bindBones_;
  mutable std::vector<Mat4> jointScratch_;
};

}  // namespace engine
