/*
 * Builds a small skinned, animated glTF model in memory and writes it to disk as test input. The
 * helpers all append to one tinygltf::Model, and their raw arrays pass through addAccessor and
 * addView into buffer 0. The parts refer to each other by literal index (node 2, mesh 0, material
 * 0), so the build must start from an empty model and keep its node order. The writers take the
 * finished model without changing it, and scratchDir supplies a folder for the results.
 */
#include "tests/assets/gltf_fixture.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <filesystem>

namespace test {
namespace {

// Dividing by 360 rather than 180 gives the half angle a quaternion needs. Components are in glTF
// order x, y, z, w, so 90 degrees gives {0, 0, 0.7071, 0.7071}.
std::vector<double> quatAboutZ(double degrees) {
  double h = degrees * M_PI / 360.0;
  return {0, 0, std::sin(h), std::cos(h)};
}

std::vector<double> quatAboutY(double degrees) {
  double h = degrees * M_PI / 360.0;
  return {0, std::sin(h), 0, std::cos(h)};
}

// The texture's source and the material's texture index are both literal 0, so this must run while
// the model has no images or textures.
void addPicture(tinygltf::Model& m) {
  tinygltf::Image image;
  image.name = "checker";
  image.uri = "checker.png";
  image.width = image.height = 4;
  image.component = 4;
  image.bits = 8;
  image.pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  for (int i = 0; i < 16; ++i) {
    // Adding the row number i / 4 shifts each row by one pixel: pixel 0 is on, and pixel 4, just
    // below it, gives 4 + 1 = 5 and is off. Without it the picture would be vertical stripes.
    bool on = (i + i / 4) % 2 == 0;
    image.image.insert(image.image.end(), {static_cast<unsigned char>(on ? 255 : 0), 128, 0, 255});
  }
  m.images.push_back(image);
  tinygltf::Texture t;
  t.source = 0;
  m.textures.push_back(t);
  tinygltf::Material mat;
  mat.name = "Painted";
  mat.pbrMetallicRoughness.baseColorFactor = {0.5, 0.2140, 1.0, 1.0};  // linear
  mat.pbrMetallicRoughness.baseColorTexture.index = 0;
  mat.alphaMode = "MASK";
  mat.alphaCutoff = 0.3;
  mat.doubleSided = true;
  m.materials.push_back(mat);
}

// Each vertex hangs wholly on one joint, so a pose moves the lower edge with the first joint and
// the upper edge with the second, with no blending to allow for.
void addStrip(tinygltf::Model& m) {
  // A quad 0.2 wide from y = 0 (Bone1) to y = 2 (Bone2), facing +Z, in the armature's space.
  float positions[] = {0, 0, 0, 0.2f, 0, 0, 0.2f, 2, 0, 0, 2, 0};
  float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  // glTF's v runs down the picture, so the lower two corners have v = 1 and the upper two v = 0.
  float uvs[] = {0, 1, 1, 1, 1, 0, 0, 0};
  // These values index the skin's joint list, not the model's nodes: 1 means skin.joints[1], which
  // is node 2.
  unsigned char joints[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  float weights[] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  // Both triangles run counter-clockwise seen from +Z, glTF's front side, which agrees with the
  // normals.
  unsigned short indices[] = {0, 1, 2, 0, 2, 3};
  tinygltf::Primitive p;
  p.mode = TINYGLTF_MODE_TRIANGLES;
  p.material = 0;
  p.attributes["POSITION"] = addAccessor(m, positions, sizeof positions,
                                         TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 4);
  // glTF requires bounds on POSITION. They go on accessors.back(), so they must be set before
  // another accessor is added.
  m.accessors.back().minValues = {0, 0, 0};
  m.accessors.back().maxValues = {0.2, 2, 0};
  p.attributes["NORMAL"] =
      addAccessor(m, normals, sizeof normals, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 4);
  p.attributes["TEXCOORD_0"] =
      addAccessor(m, uvs, sizeof uvs, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, 4);
  p.attributes["JOINTS_0"] = addAccessor(
      m, joints, sizeof joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, 4);
  p.attributes["WEIGHTS_0"] =
      addAccessor(m, weights, sizeof weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 4);
  p.indices = addAccessor(m, indices, sizeof indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                          TINYGLTF_TYPE_SCALAR, 6);
  tinygltf::Mesh mesh;
  mesh.name = "Strip";
  mesh.primitives.push_back(p);
  m.meshes.push_back(mesh);
}

void addSkin(tinygltf::Model& m) {
  // Bind: Bone1 at the armature's origin, Bone2 kBone2Y above it, both in armature space; the
  // mesh node sits under the armature too, so the inverse bind matrices are in its space.
  float ibm[32] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0,
                   1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -Tiny::kBone2Y,
                   0, 1};
  tinygltf::Skin skin;
  // Node indices, in the order that both the JOINTS_0 values and the two inverse bind matrices
  // follow. Reordering one means reordering all three.
  skin.joints = {1, 2};
  skin.skeleton = 1;
  skin.inverseBindMatrices =
      addAccessor(m, ibm, sizeof ibm, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 2);
  m.skins.push_back(skin);
}

// Adds one sampler to the clip and returns its index within that clip, not within the model. The
// times must be non-empty and ascending, because the first and last are stored as the input's
// bounds.
int addSampler(tinygltf::Model& m, tinygltf::Animation& a, const std::vector<float>& times,
               const std::vector<float>& values, int type, const char* interpolation) {
  tinygltf::AnimationSampler s;
  s.input = addAccessor(m, times.data(), times.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                        TINYGLTF_TYPE_SCALAR, times.size());
  m.accessors.back().minValues = {times.front()};
  m.accessors.back().maxValues = {times.back()};
  int width = type == TINYGLTF_TYPE_VEC4 ? 4 : 3;
  // The count is in whole vectors, not keys: a cubic sampler with two keys passes 18 floats, which
  // makes 18 / 3 = 6 elements.
  s.output = addAccessor(m, values.data(), values.size() * 4, TINYGLTF_COMPONENT_TYPE_FLOAT, type,
                         values.size() / static_cast<std::size_t>(width));
  s.interpolation = interpolation;
  a.samplers.push_back(s);
  return static_cast<int>(a.samplers.size() - 1);
}

void addClip(tinygltf::Model& m) {
  tinygltf::Animation a;
  a.name = "wave";
  auto q = quatAboutZ(90);
  // Starts at the identity quaternion {0, 0, 0, 1} and ends at the 90 degree turn.
  int turn = addSampler(m, a, {0, 1}, {0, 0, 0, 1, 0, 0, float(q[2]), float(q[3])},
                        TINYGLTF_TYPE_VEC4, "LINEAR");
  int step =
      addSampler(m, a, {0, 0.5f, 1}, {0, 0, 0, 0, 0.2f, 0, 0, 0.4f, 0}, TINYGLTF_TYPE_VEC3, "STEP");
  // Cubic keys: in-tangent, value, out-tangent for each of the two keys.
  int grow = addSampler(m, a, {0, 1}, {0, 0, 0, 1, 1, 1, 4, 4, 4, 0, 0, 0, 2, 2, 2, 0, 0, 0},
                        TINYGLTF_TYPE_VEC3, "CUBICSPLINE");
  auto channel = [&](int sampler, int node, const char* path) {
    tinygltf::AnimationChannel c;
    c.sampler = sampler;
    c.target_node = node;
    c.target_path = path;
    a.channels.push_back(c);
  };
  // Targets are node indices from tinySkinnedModel: 1 is Bone1 and 2 is Bone2.
  channel(turn, 2, "rotation");
  channel(step, 1, "translation");
  channel(grow, 2, "scale");
  m.animations.push_back(a);
}

}  // namespace

int addView(tinygltf::Model& m, const void* data, std::size_t size) {
  if (m.buffers.empty()) m.buffers.emplace_back();
  // Padding goes in before the offset is taken, so every view starts on a multiple of 4, as float
  // data needs. A 6-byte view would be followed by 2 zero bytes that its own byteLength leaves
  // out.
  auto& bytes = m.buffers[0].data;
  while (bytes.size() % 4) bytes.push_back(0);
  tinygltf::BufferView v;
  v.buffer = 0;
  v.byteOffset = bytes.size();
  v.byteLength = size;
  const auto* p = static_cast<const unsigned char*>(data);
  // The bytes are copied, so callers may pass local arrays, but the data must not point into this
  // same buffer, which can reallocate as it grows.
  bytes.insert(bytes.end(), p, p + size);
  m.bufferViews.push_back(v);
  return static_cast<int>(m.bufferViews.size() - 1);
}

// The caller keeps size and count in step, as nothing here compares them: count is in elements, so
// four VEC3 floats are 48 bytes and count 4.
int addAccessor(tinygltf::Model& m, const void* data, std::size_t size, int componentType, int type,
                std::size_t count) {
  tinygltf::Accessor a;
  a.bufferView = addView(m, data, size);
  a.componentType = componentType;
  a.type = type;
  a.count = count;
  m.accessors.push_back(a);
  return static_cast<int>(m.accessors.size() - 1);
}

tinygltf::Model tinySkinnedModel() {
  tinygltf::Model m;
  m.asset.version = "2.0";
  // Created here so that the buffer has a file name; addView then finds it and appends to it.
  m.buffers.emplace_back();
  m.buffers[0].uri = "tiny.bin";
  auto node = [&](const char* name, std::vector<double> t, std::vector<int> children) {
    tinygltf::Node n;
    n.name = name;
    n.translation = std::move(t);
    n.children = std::move(children);
    m.nodes.push_back(n);
  };
  // Children are given by index before those nodes exist, so the calls below must keep this order:
  // Armature 0, Bone1 1, Bone2 2, Tip 3, Strip 4.
  node("Armature", {Tiny::kArmatureX, 0, 0}, {1, 4});
  m.nodes[0].rotation = quatAboutY(Tiny::kArmatureYawDeg);
  node("Bone1", {}, {2});
  node("Bone2", {0, Tiny::kBone2Y, 0}, {3});
  node("Tip", {0, Tiny::kTipY, Tiny::kTipZ}, {});
  node("Strip", {}, {});
  m.nodes[4].mesh = 0;
  m.nodes[4].skin = 0;
  tinygltf::Scene scene;
  scene.nodes = {0};
  m.scenes.push_back(scene);
  m.defaultScene = 0;
  addPicture(m);
  addStrip(m);
  addSkin(m);
  addClip(m);
  return m;
}

std::string writeGlb(const tinygltf::Model& m, const std::string& path) {
  // In a .glb the first buffer lives in the file's binary chunk and must have no uri, so the name
  // is cleared on a copy and the caller's model can still go to writeGltf.
  tinygltf::Model copy = m;
  copy.buffers[0].uri.clear();
  tinygltf::TinyGLTF writer;
  EXPECT_TRUE(writer.WriteGltfSceneToFile(&copy, path, true, true, false, true)) << path;
  return path;
}

// A failed write is recorded against the running test but does not stop it; the path comes back
// either way.
std::string writeGltf(const tinygltf::Model& m, const std::string& path, bool embed) {
  tinygltf::TinyGLTF writer;
  EXPECT_TRUE(writer.WriteGltfSceneToFile(&m, path, embed, embed, true, false)) << path;
  if (!embed) {
    // The writer leaves pictures with a file name alone: put them beside the .gltf ourselves.
    auto dir = std::filesystem::path(path).parent_path();
    for (const tinygltf::Image& image : m.images) {
      // The 4 channels and the row stride of width * 4 bytes assume 8-bit RGBA pixels, as
      // addPicture makes them.
      EXPECT_TRUE(stbi_write_png((dir / image.uri).string().c_str(), image.width, image.height, 4,
                                 image.image.data(), image.width * 4));
    }
  }
  return path;
}

// Call this from inside a running test, since the folder is named after its suite and test name.
// Calling it again in the same test deletes what the first call's folder held.
std::string scratchDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto dir = std::filesystem::path(::testing::TempDir()) / "assets_test" /
             (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace test
