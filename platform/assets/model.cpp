/*
 * Looks up nodes and clips in a loaded Model by walking its lists in order, and builds the magenta
 * box that stands in for an unreadable file. The box is put together from six faces appended to
 * one primitive, then kept for the life of the process and shared by everyone who asks for it. The
 * lookups return pointers into the model, so a caller must keep the model alive while using them.
 */
#include "platform/assets/model.h"

#include "platform/assets/model_import.h"

namespace engine {

// An empty path gives null, even if some node's path has not been filled in.
const ModelNode* Model::findNode(std::string_view path) const {
  for (const ModelNode& n : nodes) {
    if (!n.path.empty() && n.path == path) return &n;
  }
  return nullptr;
}

// If two clips share a name, the earlier one in file order is returned.
const AnimationClip* Model::findClip(std::string_view name) const {
  for (const auto& c : clips) {
    if (c->name() == name) return c.get();
  }
  return nullptr;
}

// Counts a mesh once, however many nodes show it.
int Model::triangleCount() const {
  std::size_t n = 0;
  for (const ModelMesh& m : meshes) {
    for (const ModelPrimitive& p : m.primitives) n += p.indices.size() / 3;
  }
  return static_cast<int>(n);
}

namespace {

// One face of a box: four corners whose first triangle turns clockwise seen from outside.
void addFace(ModelPrimitive& p, Vec3 normal, Vec3 u, Vec3 v, Vec3 centre, Vec3 half) {
  // Taken before the corners go in, so the second face starts at 4 and gets indices 4, 5, 6 and 4,
  // 6, 7.
  auto base = static_cast<std::uint32_t>(p.positions.size());
  Vec3 c = centre + normal * half;
  Vec3 du = u * half, dv = v * half;
  // cross(b - a, c - a) points out of the front face in the engine's winding.
  Vec3 corners[4] = {c - du - dv, c - du + dv, c + du + dv, c + du - dv};
  // Callers need not care which way u and v turn: swapping the corners beside the first one
  // reverses both triangles. With the same u and v, the +X face passes as it is and the -X face is
  // swapped.
  if (glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), normal) < 0) {
    std::swap(corners[1], corners[3]);
  }
  Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    p.positions.push_back(corners[i]);
    p.normals.push_back(normal);
    p.uvs.push_back(uv[i]);
  }
  p.indices.insert(p.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

std::shared_ptr<Model> makePlaceholder() {
  auto m = std::make_shared<Model>();
  m->file = "placeholder";
  m->placeholder = true;
  ModelMaterial& mat = m->materials.emplace_back();
  mat.name = "Placeholder";
  mat.baseColor = Color(1, 0, 1, 1);
  mat.unlit = true;  // the same magenta in sun and shade
  ModelMesh& mesh = m->meshes.emplace_back();
  mesh.name = "Placeholder";
  ModelPrimitive& p = mesh.primitives.emplace_back();
  p.material = 0;
  // Raised by half its height, so the box spans y 0 to 1.
  Vec3 centre(0, 0.5f, 0), half(0.5f);
  addFace(p, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, centre, half);
  addFace(p, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, centre, half);
  addFace(p, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, centre, half);
  addFace(p, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, centre, half);
  addFace(p, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, centre, half);
  addFace(p, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, centre, half);
  ModelNode& node = m->nodes.emplace_back();
  node.name = node.path = "Placeholder";
  node.mesh = 0;
  m->roots = {0};
  return m;
}

}  // namespace

ModelPtr placeholderModel() {
  static const ModelPtr shared = makePlaceholder();
  return shared;
}

}  // namespace engine
