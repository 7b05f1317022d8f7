// MeshFilter picks the mesh of an object; MeshRenderer draws it with a material.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_world.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(MeshPtr m) : mesh(std::move(m)) {}
  MeshPtr mesh;  // shared: objects of one mesh and material are drawn in one instanced batch
};

class MeshRenderer : public RenderListed<MeshRenderer> {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(MaterialPtr m) : sharedMaterial(std::move(m)) {}

  MaterialPtr sharedMaterial;  // null draws the default white material
  bool castShadows = true;
  bool receiveShadows = true;

  // This renderer's own copy of its material, made on first use (later edits touch only it).
  Material* material();
  // The mesh of the MeshFilter on the same object, or null.
  Mesh* mesh() const;
  // World-space bounding sphere of the mesh: centre and radius.
  Vec4 worldBoundingSphere() const;

  // Enabled renderers on active objects, in enabling order.
  static const std::vector<MeshRenderer*>& all();

 private:
  bool ownsMaterial_ = false;
};

// A new object with a MeshFilter and MeshRenderer of a primitive shape (in the running engine).
GameObject* createPrimitive(PrimitiveType type, std::string name = "", GameObject* parent = nullptr,
                            MaterialPtr material = nullptr);

}  // namespace engine
