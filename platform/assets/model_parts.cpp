/*
 * Turns the plain data of a Model into textures, materials and meshes the renderer can use, and
 * remembers the result per model. Textures come first, then the materials that point at them, then
 * the meshes, whose parts pick up those materials. Rigid meshes are split by material, skinned
 * ones stay whole with a range of indices per primitive. The memory holds models weakly, so it
 * does not keep one alive.
 */
#include "platform/assets/model_parts.h"

#include <map>

#include "platform/render/skinned_mesh_renderer.h"

namespace engine {
namespace {

static_assert(kMaxSkinJoints <= SkinnedMeshRenderer::kMaxBones,
              "the importer must refuse skins the renderer cannot draw");

// A null texture is passed on rather than dropped, so the list keeps one entry per image and the
// materials' image indices still fit.
TexturePtr makeTexture(const ModelImage& image) {
  TextureOptions options;
  options.repeat = image.repeat;
  options.filterLinear = image.filterLinear;
  TexturePtr t = Texture::fromPixels(image.width, image.height, image.pixels.data(), options);
  if (t) t->name = image.name;
  return t;
}

// An image index outside the list, such as -1 or 3 with three textures, leaves the material
// without a picture.
MaterialPtr makeMaterial(const ModelMaterial& m, const std::vector<TexturePtr>& textures) {
  auto out = std::make_shared<Material>(m.baseColor);
  out->name = m.name;
  if (m.baseColorImage >= 0 && m.baseColorImage < static_cast<int>(textures.size())) {
    out->mainTexture = textures[static_cast<std::size_t>(m.baseColorImage)];
  }
  out->textureScale = m.uvScale;
  out->textureOffset = m.uvOffset;
  out->emission = m.emission;
  out->blendMode = m.alphaMode == ModelAlphaMode::Mask    ? BlendMode::Mask
                   : m.alphaMode == ModelAlphaMode::Blend ? BlendMode::Transparent
                                                          : BlendMode::Opaque;
  out->alphaCutoff = m.alphaCutoff;
  out->doubleSided = m.doubleSided;
  out->unlit = m.unlit;
  return out;
}

// Appends a primitive's vertices and triangles to a mesh.
void append(Mesh& mesh, const ModelPrimitive& p) {
  // The primitive's indices count from its own first vertex, so they are shifted by the vertices
  // already there: after 4 positions, index 2 becomes 6. It must be read before the positions are
  // appended.
  auto base = static_cast<std::uint32_t>(mesh.positions.size());
  mesh.positions.insert(mesh.positions.end(), p.positions.begin(), p.positions.end());
  mesh.normals.insert(mesh.normals.end(), p.normals.begin(), p.normals.end());
  mesh.uvs.insert(mesh.uvs.end(), p.uvs.begin(), p.uvs.end());
  for (const auto& j : p.joints) mesh.joints.emplace_back(j);
  mesh.weights.insert(mesh.weights.end(), p.weights.begin(), p.weights.end());
  for (std::uint32_t i : p.indices) mesh.indices.push_back(base + i);
}

// The reference points into parts, whose materials and default must be in place before any mesh is
// made.
const MaterialPtr& materialAt(const ModelParts& parts, int index) {
  if (index < 0 || index >= static_cast<int>(parts.materials.size())) return parts.defaultMaterial;
  return parts.materials[static_cast<std::size_t>(index)];
}

// Primitives of one material share a mesh, so each draws in one batch.
ModelParts::MeshParts rigidParts(const ModelMesh& m, const ModelParts& parts) {
  // Materials 0, 1, 0 give two pieces, the first holding both primitives of material 0. Pieces
  // keep the order in which their materials first appear.
  std::map<int, MeshPtr> byMaterial;
  ModelParts::MeshParts out;
  for (const ModelPrimitive& p : m.primitives) {
    // A new key yields a null pointer, and since this is a reference, filling it below also fills
    // the map.
    MeshPtr& mesh = byMaterial[p.material];
    if (!mesh) {
      mesh = std::make_shared<Mesh>();
      mesh->name = m.name;
      out.pieces.push_back({mesh, materialAt(parts, p.material)});
    }
    append(*mesh, p);
  }
  for (auto& piece : out.pieces) piece.mesh->markChanged();
  return out;
}

// Primitives are not merged by material here: each becomes a sub-mesh, and subMaterials runs
// parallel to that list.
ModelParts::MeshParts skinnedParts(const ModelMesh& m, const ModelParts& parts) {
  ModelParts::MeshParts out;
  out.skinnedMesh = std::make_shared<Mesh>();
  out.skinnedMesh->name = m.name;
  for (const ModelPrimitive& p : m.primitives) {
    // The range is measured around the append: primitives of 36 and 12 indices give {0, 36} and
    // {36, 12}.
    auto first = static_cast<std::uint32_t>(out.skinnedMesh->indices.size());
    append(*out.skinnedMesh, p);
    out.skinnedMesh->subMeshes.push_back(
        {first, static_cast<std::uint32_t>(out.skinnedMesh->indices.size()) - first});
    out.subMaterials.push_back(materialAt(parts, p.material));
  }
  out.skinnedMesh->markChanged();
  return out;
}

std::shared_ptr<const ModelParts> makeParts(const Model& model) {
  auto parts = std::make_shared<ModelParts>();
  for (const ModelImage& image : model.images) parts->textures.push_back(makeTexture(image));
  for (const ModelMaterial& m : model.materials) {
    parts->materials.push_back(makeMaterial(m, parts->textures));
  }
  parts->defaultMaterial = std::make_shared<Material>();
  for (const ModelMesh& m : model.meshes) {
    // The index of an entry must equal the model's mesh index, since nodes look their parts up by
    // it.
    parts->meshes.push_back(m.skinned() ? skinnedParts(m, *parts) : rigidParts(m, *parts));
  }
  return parts;
}

// The parts are held strongly, so they outlast their model until the next partsOf call sweeps them
// out.
struct Entry {
  std::weak_ptr<const Model> model;
  std::shared_ptr<const ModelParts> parts;
};

}  // namespace

// The model must not be null, as it is dereferenced to make the parts.
std::shared_ptr<const ModelParts> partsOf(const ModelPtr& model) {
  static std::map<const Model*, Entry> made;
  // A freed model's address may come back for a new one: the weak pointer tells them apart.
  for (auto it = made.begin(); it != made.end();) {
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    it = it->second.model.expired() ? made.erase(it) : std::next(it);
  }
  Entry& e = made[model.get()];
  if (!e.parts) {
    e.model = model;
    e.parts = makeParts(*model);
  }
  return e.parts;
}

}  // namespace engine
