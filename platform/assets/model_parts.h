// The engine meshes, materials and pictures made from one model, shared by all its instances.
#pragma once

#include <memory>
#include <vector>

#include "platform/assets/model.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

struct ModelParts {
  // A rigid mesh is drawn as one piece per material; a skinned one as one mesh of sub-meshes.
  struct Piece {
    MeshPtr mesh;
    MaterialPtr material;
  };
  struct MeshParts {
    std::vector<Piece> pieces;              // rigid
    MeshPtr skinnedMesh;                    // skinned
    std::vector<MaterialPtr> subMaterials;  // skinned: one per sub-mesh
  };
  std::vector<TexturePtr> textures;    // one per model image
  std::vector<MaterialPtr> materials;  // one per model material
  MaterialPtr defaultMaterial;         // for primitives that name none
  std::vector<MeshParts> meshes;       // one per model mesh
};

// The parts of a model, made on first use and kept while the model lives.
std::shared_ptr<const ModelParts> partsOf(const ModelPtr& model);

}  // namespace engine
