// The generator's glTF writer: the only file of assetgen that compiles tinygltf.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <map>

#include "tools/assetgen/gltf_builder.h"

namespace assetgen {
namespace {

// Undoes the sRGB curve, because glTF colour factors are linear: a display value of 0.5 becomes
// about 0.214. Near black the curve is a straight line, hence the two cases.
double toLinear(float c) {
  double s = std::clamp(static_cast<double>(c), 0.0, 1.0);
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

tinygltf::Value numbers(std::initializer_list<double> list) {
  tinygltf::Value::Array a;
  for (double d : list) a.emplace_back(d);
  return tinygltf::Value(std::move(a));
}

}  // namespace

// Holds the tinygltf model, so that users of the header need not include the library. All binary
// data, pictures included, is appended to buffer 0. poses[i] describes model.nodes[i]; the two
// lists must grow together.
struct GltfBuilder::Impl {
  tinygltf::Model model;
  struct Pose {
    int parent;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  std::vector<Pose> poses;
  std::map<std::string, int> textures;  // catalogue name -> glTF texture

  std::vector<unsigned char>& bytes() { return model.buffers[0].data; }

  // Pads the buffer to a multiple of 4 first, since glTF wants accessor data aligned to its
  // component size and a PNG can end at any byte: after 10 bytes the next view starts at 12. The
  // offset must be read after the padding and before the insert. A target of 0 marks data that is
  // neither vertices nor indices.
  int addView(const void* data, std::size_t size, int target) {
    while (bytes().size() % 4) bytes().push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = bytes().size();
    view.byteLength = size;
    view.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    bytes().insert(bytes().end(), p, p + size);
    model.bufferViews.push_back(view);
    return static_cast<int>(model.bufferViews.size() - 1);
  }

  // Copies the elements as they lie in memory, so T must be packed exactly as componentType and
  // type say. One T counts as one element. The new accessor is the last in the list, which callers
  // use to add bounds or correct the count.
  template <class T>
  int addAccessor(const std::vector<T>& data, int componentType, int type, int target = 0) {
    tinygltf::Accessor a;
    a.bufferView = addView(data.data(), data.size() * sizeof(T), target);
    a.componentType = componentType;
    a.count = data.size();
    a.type = type;
    model.accessors.push_back(a);
    return static_cast<int>(model.accessors.size() - 1);
  }

  // glTF demands minimum and maximum for POSITION, so addPrimitive() asks for bounds there;
  // normals and animation values go without.
  int addVec3s(const std::vector<Vec3>& v, int target, bool bounds) {
    int index = addAccessor(v, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, target);
    if (bounds && !v.empty()) {
      Vec3 lo = v[0], hi = v[0];
      for (const Vec3& p : v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      model.accessors.back().minValues = {lo.x, lo.y, lo.z};
      model.accessors.back().maxValues = {hi.x, hi.y, hi.z};
    }
    return index;
  }

  // Needs at least one key, and rising times: the first and last are written as the minimum and
  // maximum that glTF requires of an animation input.
  int addTimes(const std::vector<float>& t) {
    int index = addAccessor(t, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR);
    model.accessors.back().minValues = {t.front()};
    model.accessors.back().maxValues = {t.back()};
    return index;
  }

  // Each picture is embedded once and shared by all materials that name it. A name outside the
  // texture catalogue gets the 1x1 white picture of textureNamed(), which leaves the material's
  // colour unchanged.
  int textureFor(const std::string& name) {
    if (auto it = textures.find(name); it != textures.end()) return it->second;
    std::vector<std::uint8_t> png = encodePng(textureNamed(name));
    tinygltf::Image image;
    image.name = name;
    image.mimeType = "image/png";
    image.bufferView = addView(png.data(), png.size(), 0);
    model.images.push_back(image);
    // One sampler serves all textures, so it is made with the first and is always index 0. Its
    // wrap mode stays at the default, repeat, which tiling relies on.
    if (model.samplers.empty()) {
      tinygltf::Sampler s;
      s.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
      s.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
      model.samplers.push_back(s);
    }
    tinygltf::Texture texture;
    texture.source = static_cast<int>(model.images.size() - 1);
    texture.sampler = 0;
    model.textures.push_back(texture);
    return textures[name] = static_cast<int>(model.textures.size() - 1);
  }

  void use(const std::string& extension) {
    for (const auto& e : model.extensionsUsed) {
      if (e == extension) return;
    }
    model.extensionsUsed.push_back(extension);
  }

  int addPrimitive(tinygltf::Mesh& mesh, const MeshData& m, int material) {
    tinygltf::Primitive p;
    p.mode = TINYGLTF_MODE_TRIANGLES;
    p.material = material;
    p.attributes["POSITION"] = addVec3s(m.positions, TINYGLTF_TARGET_ARRAY_BUFFER, true);
    p.attributes["NORMAL"] = addVec3s(m.normals, TINYGLTF_TARGET_ARRAY_BUFFER, false);
    p.attributes["TEXCOORD_0"] = addAccessor(m.uvs, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                             TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
    // Joints decide whether the part is skinned; the weights must then have one entry per vertex
    // too.
    if (!m.joints.empty()) {
      p.attributes["JOINTS_0"] = addAccessor(m.joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                             TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
      p.attributes["WEIGHTS_0"] = addAccessor(m.weights, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                              TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
    }
    // Short indices halve the index data. The largest mesh taking this path has 65535 vertices and
    // a top index of 65534, which leaves out 65535, a value glTF reserves for primitive restart.
    if (m.vertexCount() < 65536) {
      std::vector<std::uint16_t> small(m.indices.begin(), m.indices.end());
      p.indices = addAccessor(small, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR,
                              TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    } else {
      p.indices = addAccessor(m.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR,
                              TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    }
    mesh.primitives.push_back(p);
    return static_cast<int>(m.triangleCount());
  }
};

// Creates the one buffer and the one scene that the other methods reach by index 0 without
// checking.
GltfBuilder::GltfBuilder() : impl_(std::make_unique<Impl>()) {
  impl_->model.asset.version = "2.0";
  impl_->model.asset.generator = "fps assetgen";
  impl_->model.buffers.emplace_back();
  impl_->model.scenes.emplace_back();
  impl_->model.defaultScene = 0;
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
GltfBuilder::~GltfBuilder() = default;

int GltfBuilder::addNode(const std::string& name, int parent, Vec3 position, Quat rotation,
                         Vec3 scale) {
  tinygltf::Node node;
  node.name = name;
  // Parts of the pose equal to glTF's defaults are left out, which keeps the file small and means
  // the same to a reader.
  if (position != Vec3(0.0f)) node.translation = {position.x, position.y, position.z};
  // The Quat constructor takes w first, while glTF stores x, y, z, w.
  if (rotation != Quat(1, 0, 0, 0))
    node.rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
  if (scale != Vec3(1.0f)) node.scale = {scale.x, scale.y, scale.z};
  auto& nodes = impl_->model.nodes;
  nodes.push_back(node);
  int index = static_cast<int>(nodes.size() - 1);
  // The parent must have been added before, so parent indices are always lower than the child's
  // and the walk in worldMatrix() ends.
  if (parent >= 0) {
    nodes[static_cast<std::size_t>(parent)].children.push_back(index);
  } else {
    impl_->model.scenes[0].nodes.push_back(index);
  }
  impl_->poses.push_back({parent, position, rotation, scale});
  return index;
}

// Climbs to the top node and multiplies on the way back, parent on the left. Without rotation or
// scale, a child at x = 2 under a parent at x = 1 lands at x = 3.
Mat4 GltfBuilder::worldMatrix(int node) const {
  const Impl::Pose& p = impl_->poses[static_cast<std::size_t>(node)];
  Mat4 local = at(p.position, p.rotation, p.scale);
  return p.parent >= 0 ? worldMatrix(p.parent) * local : local;
}

// The reference points into a vector, so it holds only until the next addNode().
const Vec3& GltfBuilder::nodePosition(int node) const {
  return impl_->poses[static_cast<std::size_t>(node)].position;
}

const Quat& GltfBuilder::nodeRotation(int node) const {
  return impl_->poses[static_cast<std::size_t>(node)].rotation;
}

int GltfBuilder::addMaterial(const MaterialSpec& material) {
  tinygltf::Material m;
  m.name = material.name;
  // With a texture, glTF multiplies this factor into the picture, so white shows the texture as it
  // is.
  m.pbrMetallicRoughness.baseColorFactor = {toLinear(material.color.r), toLinear(material.color.g),
                                            toLinear(material.color.b), 1.0};
  m.pbrMetallicRoughness.metallicFactor = 0.0;
  m.pbrMetallicRoughness.roughnessFactor = 0.9;
  m.doubleSided = material.doubleSided;
  if (!material.texture.empty()) {
    m.pbrMetallicRoughness.baseColorTexture.index = impl_->textureFor(material.texture);
    // A scale of 4 repeats the picture four times across the same UV range. The extension is
    // listed as used but not as required, so a reader without it still loads the model, untiled.
    if (material.uvScale != 1.0f) {
      tinygltf::Value::Object t;
      t["scale"] = numbers({material.uvScale, material.uvScale});
      m.pbrMetallicRoughness.baseColorTexture.extensions["KHR_texture_transform"] =
          tinygltf::Value(t);
      impl_->use("KHR_texture_transform");
    }
  }
  if (material.unlit) {
    // The empty object is the whole message: the extension has no settings, its presence turns
    // lighting off.
    m.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object{});
    impl_->use("KHR_materials_unlit");
  }
  impl_->model.materials.push_back(m);
  return static_cast<int>(impl_->model.materials.size() - 1);
}

void GltfBuilder::setMesh(int node, const std::string& name,
                          const std::vector<std::pair<const MeshData*, int>>& parts, int skin) {
  tinygltf::Mesh mesh;
  mesh.name = name;
  for (const auto& [data, material] : parts) {
    // A part without indices is skipped, so it adds neither a primitive nor triangles to the
    // total.
    if (data->indices.empty()) continue;
    triangles_ += impl_->addPrimitive(mesh, *data, material);
  }
  impl_->model.meshes.push_back(mesh);
  auto& n = impl_->model.nodes[static_cast<std::size_t>(node)];
  n.mesh = static_cast<int>(impl_->model.meshes.size() - 1);
  n.skin = skin;
}

// Uses the poses as they stand now, so every joint and its ancestors must be added first. The
// order of `joints` is what the vertices' joint numbers refer to.
int GltfBuilder::addSkin(const std::vector<int>& joints, int skeleton) {
  std::vector<float> matrices;
  for (int j : joints) {
    // The inverse takes a vertex from model space into the joint's own space, where the joint's
    // animated matrix can then move it.
    Mat4 inverse = glm::inverse(worldMatrix(j));
    // glm and glTF both store matrices column by column, so the 16 floats are copied without
    // transposing.
    const float* f = &inverse[0][0];
    matrices.insert(matrices.end(), f, f + 16);
  }
  tinygltf::Skin skin;
  skin.joints = joints;
  skin.skeleton = skeleton;
  skin.inverseBindMatrices =
      impl_->addAccessor(matrices, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4);
  // addAccessor() counted single floats; glTF counts matrices. Three joints give 48 floats,
  // corrected here to 3. This must follow the call directly, while the accessor is still the last
  // one.
  impl_->model.accessors.back().count = joints.size();
  impl_->model.skins.push_back(skin);
  return static_cast<int>(impl_->model.skins.size() - 1);
}

void GltfBuilder::addClip(const Clip& clip) {
  tinygltf::Animation a;
  a.name = clip.name;
  if (!clip.wrapMode.empty()) {
    tinygltf::Value::Object extras;
    extras["wrapMode"] = tinygltf::Value(clip.wrapMode);
    a.extras = tinygltf::Value(extras);
  }
  for (const Track& t : clip.tracks) {
    // Each track gets its own sampler and channel, and ch.sampler below is an index within this
    // animation, not within the model. The track must hold as many values as times.
    tinygltf::AnimationSampler s;
    s.input = impl_->addTimes(t.times);
    s.interpolation = t.step ? "STEP" : "LINEAR";
    tinygltf::AnimationChannel ch;
    ch.target_node = t.node;
    if (t.path == Track::Path::Rotation) {
      // Copied into x, y, z, w by name, because the order of a glm quaternion in memory depends on
      // how glm is configured.
      std::vector<Vec4> q;
      for (const Quat& r : t.rotations) q.emplace_back(r.x, r.y, r.z, r.w);
      s.output = impl_->addAccessor(q, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4);
      ch.target_path = "rotation";
    } else {
      s.output = impl_->addVec3s(t.vectors, 0, false);
      ch.target_path = t.path == Track::Path::Translation ? "translation" : "scale";
    }
    a.samplers.push_back(s);
    ch.sampler = static_cast<int>(a.samplers.size() - 1);
    a.channels.push_back(ch);
  }
  impl_->model.animations.push_back(a);
}

bool GltfBuilder::writeGlb(const std::string& path) {
  tinygltf::TinyGLTF writer;
  // The flags ask for embedded images, embedded buffers, no pretty-printing and binary output,
  // which together make one self-contained .glb.
  return writer.WriteGltfSceneToFile(&impl_->model, path, true, true, false, true);
}

}  // namespace assetgen
