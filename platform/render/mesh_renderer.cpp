/*
 * Connects an object's mesh and material for drawing. The mesh is looked up on the MeshFilter of
 * the same object at each call, so swapping it there takes effect at once, while the material
 * belongs to the renderer.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {

Material* MeshRenderer::material() {
  if (!ownsMaterial_) {
    // Replacing the pointer leaves other holders of the old material untouched. A null material
    // becomes a default one here.
    sharedMaterial = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material());
    ownsMaterial_ = true;
  }
  return sharedMaterial.get();
}

Mesh* MeshRenderer::mesh() const {
  MeshFilter* filter = getComponent<MeshFilter>();
  return filter ? filter->mesh.get() : nullptr;
}

Vec4 MeshRenderer::worldBoundingSphere() const {
  const Mesh* m = mesh();
  if (!m) return Vec4(transform().position(), 0);
  const Mat4& world = transform().localToWorldMatrix();
  Vec3 centre = Vec3(world * Vec4(m->bounds().center, 1));
  Vec3 e = m->bounds().extents;
  // The longest axis of the matrix bounds the scale in every direction.
  float scale = std::max(
      {glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
  // Half extents of 0.5 have length 0.866, so a scale of (2, 1, 1) gives radius 1.73.
  return Vec4(centre, glm::length(e) * scale);
}

const std::vector<MeshRenderer*>& MeshRenderer::all() {
  return RenderWorld::current().items<MeshRenderer>();
}

GameObject* createPrimitive(PrimitiveType type, std::string name, GameObject* parent,
                            MaterialPtr material) {
  if (name.empty()) name = Mesh::primitive(type)->name;
  GameObject* go = engine::createObject(std::move(name), parent);
  if (!go) return nullptr;
  go->addComponent<MeshFilter>(Mesh::primitive(type));
  go->addComponent<MeshRenderer>(std::move(material));
  return go;
}

}  // namespace engine
