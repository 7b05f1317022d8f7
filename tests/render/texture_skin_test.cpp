/*
 * Covers pictures and skinned meshes. The texture tests write small PNGs to the temp directory,
 * load them and compare them with pictures made straight from memory, under both storage modes.
 * That mode is static on Texture, so it outlives a test unless it is put back. The skinning tests
 * build a two-bone bar in a real engine, ask the renderer for its joint matrices, skin the
 * vertices on the CPU and compare the result with the bones' own transforms and with the bounding
 * sphere.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <cstdio>
#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/texture.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// ---- Textures ----

class TextureTest : public ::testing::Test {
 protected:
  // Two tests switch to SizeOnly; without this reset, a later test in the same process could find
  // its pictures without pixels.
  void TearDown() override { Texture::setStorage(TextureStorage::Pixels); }
  static std::string writePng(const std::string& name, int w, int h,
                              const std::vector<std::uint8_t>& rgba) {
    std::string path = ::testing::TempDir() + name;
    // The last argument is the row stride in bytes: four channels a pixel, so 12 for a picture 3
    // wide.
    stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4);
    return path;
  }
  // 3 x 2: a row of red, green, blue over a row of half-clear greys.
  const std::vector<std::uint8_t> pixels_ = {255, 0,   0,   255, 0,   255, 0,   255,
                                             0,   0,   255, 255, 90,  90,  90,  128,
                                             120, 120, 120, 128, 150, 150, 150, 128};
};

TEST_F(TextureTest, PicturesFromPixelsAndFilesRepeatAndMipmapByDefault) {
  TexturePtr made = Texture::fromPixels(3, 2, pixels_.data());
  std::string path = writePng("texture_test.png", 3, 2, pixels_);
  TexturePtr loaded = Texture::load(path);
  // The file is deleted before the checks, so the loaded picture has to answer from memory.
  std::remove(path.c_str());
  for (const TexturePtr& t : {made, loaded}) {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->pixels(), pixels_);
    EXPECT_TRUE(t->mipmaps);
    EXPECT_TRUE(t->repeat);
  }
  EXPECT_EQ(loaded->name, path);
  TexturePtr clamped =
      Texture::fromPixels(3, 2, pixels_.data(), {.mipmaps = false, .repeat = false});
  EXPECT_FALSE(clamped->mipmaps);
  EXPECT_FALSE(clamped->repeat);
}

TEST_F(TextureTest, TheHeadlessStorageKeepsTheSizeOnly) {
  std::string path = writePng("texture_size_only.png", 3, 2, pixels_);
  Texture::setStorage(TextureStorage::SizeOnly);
  TexturePtr loaded = Texture::load(path);
  TexturePtr made = Texture::fromPixels(3, 2, pixels_.data());
  std::remove(path.c_str());
  for (const TexturePtr& t : {made, loaded}) {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_FALSE(t->hasPixels());
    t->setPixel(1, 1, 1, 2, 3, 4);  // nothing to write to: no harm
  }
  // Pictures made in code (fonts, the GUI's own) always keep their pixels.
  EXPECT_TRUE(Texture(2, 2).hasPixels());
}

TEST_F(TextureTest, BadPicturesGiveNullAndOneLineNamingThem) {
  std::string garbage = ::testing::TempDir() + "texture_garbage.png";
  // The right PNG signature followed by junk, so the first eight bytes alone do not give the file
  // away. The temporary stream closes at the end of the statement, which flushes the file before
  // it is loaded.
  std::ofstream(garbage, std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
  std::string truncated = ::testing::TempDir() + "texture_truncated.png";
  {
    std::string full = writePng("texture_full.png", 3, 2, pixels_);
    std::ifstream in(full, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::remove(full.c_str());
  }
  for (TextureStorage storage : {TextureStorage::Pixels, TextureStorage::SizeOnly}) {
    Texture::setStorage(storage);
    for (const std::string& path : {std::string("/nonexistent/brick.png"), garbage}) {
      SCOPED_TRACE(path);
      // A new capture for each path starts the count at zero, so exactly one error must come from
      // this load.
      test::LogCapture log;
      EXPECT_EQ(Texture::load(path), nullptr);
      EXPECT_EQ(log.errors, 1);
      EXPECT_TRUE(log.contains(path));
    }
  }
  Texture::setStorage(TextureStorage::Pixels);
  {
    test::LogCapture log;
    // Checked with Pixels only: a PNG carries its size in the first chunk, which can survive the
    // cut, so reading just the size may still succeed.
    EXPECT_EQ(Texture::load(truncated), nullptr);
    EXPECT_EQ(log.errors, 1);
  }
  // Both bad calls share this capture, hence two errors: one for the zero width, one for the null
  // data.
  test::LogCapture log;
  EXPECT_EQ(Texture::fromPixels(0, 4, pixels_.data()), nullptr);
  EXPECT_EQ(Texture::fromPixels(3, 2, nullptr), nullptr);
  EXPECT_EQ(log.errors, 2);
  std::remove(garbage.c_str());
  std::remove(truncated.c_str());
}

// ---- Skinning ----

class SkinTest : public ::testing::Test {
 protected:
  // A bar from y = 0 to 2: vertices below 1 m follow the hips, the rest the spine (1 m up).
  void SetUp() override {
    mesh_ = Mesh::makeBox({0.4f, 2, 0.4f});
    for (Vec3& p : mesh_->positions) p.y += 1;
    for (const Vec3& p : mesh_->positions) {
      // Each vertex hangs on one joint with full weight. The three spare slots name joint 0 but
      // weigh 0, so they add nothing. A vertex at exactly 1 goes to the spine.
      mesh_->joints.push_back(JointIndices(p.y < 1 ? 0 : 1, 0, 0, 0));
      mesh_->weights.push_back({1, 0, 0, 0});
    }
    mesh_->markChanged();
    root_ = engine_.createObject("Soldier");
    root_->transform().setPosition({5, 0, 0});
    hips_ = engine_.createObject("Hips", root_);
    spine_ = engine_.createObject("Spine", hips_);
    spine_->transform().setLocalPosition({0, 1, 0});
    skin_ = root_->addComponent<SkinnedMeshRenderer>();
    skin_->sharedMesh = mesh_;
    // A vertex's joint number indexes bones and bindposes alike, so both lists must keep the same
    // order.
    skin_->bones = {hips_, spine_};
    // The mesh is modelled with the hips at its origin.
    skin_->bindposes = {Mat4(1.0f), glm::translate(Mat4(1.0f), Vec3(0, -1, 0))};
    skin_->rootBone = hips_;
  }
  // The vertices where the GPU puts them: what the shader computes.
  std::vector<Vec3> posed() const {
    std::vector<Mat4> joints;
    skin_->computeJointMatrices(joints);
    std::vector<Vec3> out;
    for (std::size_t v = 0; v < mesh_->positions.size(); ++v) {
      // Starts from zero, not identity, because the weighted matrices are summed; weights adding
      // up to 1 keep w at 1.
      Mat4 m(0.0f);
      for (int k = 0; k < 4; ++k) m += joints[mesh_->joints[v][k]] * mesh_->weights[v][k];
      out.push_back(Vec3(m * Vec4(mesh_->positions[v], 1)));
    }
    return out;
  }
  void expectInsideBounds() const {
    // The centre is in xyz and the radius in w. Only vertices outside fail, so a sphere that is
    // too large still passes.
    Vec4 sphere = skin_->worldBoundingSphere();
    for (const Vec3& p : posed()) {
      EXPECT_LE(glm::length(p - Vec3(sphere)), sphere.w + 1e-4f) << p.x << " " << p.y;
    }
  }

  Engine engine_;
  MeshPtr mesh_;
  GameObject *root_ = nullptr, *hips_ = nullptr, *spine_ = nullptr;
  SkinnedMeshRenderer* skin_ = nullptr;
};

TEST_F(SkinTest, JointMatricesAreTheBonesMovesSinceBind) {
  // In bind pose the mesh stands where the hips stand.
  std::vector<Vec3> bound = posed();
  ASSERT_EQ(bound.size(), mesh_->positions.size());
  for (std::size_t v = 0; v < bound.size(); ++v) {
    EXPECT_LT(glm::length(bound[v] - (mesh_->positions[v] + Vec3(5, 0, 0))), 1e-5f) << v;
  }
  expectInsideBounds();

  // Bent at the spine and the whole body moved: the top follows, the feet only move.
  spine_->transform().setLocalEulerAngles({0, 0, 90});
  root_->transform().setPosition({-3, 0, 2});
  std::vector<Vec3> p = posed();
  for (std::size_t v = 0; v < p.size(); ++v) {
    const Vec3& bind = mesh_->positions[v];
    // The expected place comes from the bone transforms, not from the joint matrices. The spine's
    // bind offset is taken off first: a vertex at y = 2 is at y = 1 in spine space.
    Vec3 expected = bind.y < 1 ? hips_->transform().transformPoint(bind)
                               : spine_->transform().transformPoint(bind - Vec3(0, 1, 0));
    EXPECT_LT(glm::length(p[v] - expected), 1e-4f) << v;
  }
  // The bent top reaches about 1 m sideways and may pull the centre along; 1.5 allows for that but
  // not for the old x of 5.
  EXPECT_NEAR(skin_->worldBoundingSphere().x, -3, 1.5f);
  expectInsideBounds();
}

TEST_F(SkinTest, MissingBonesStayWithTheBody) {
  engine_.destroy(spine_);
  engine_.step();
  std::vector<Mat4> joints;
  skin_->computeJointMatrices(joints);
  // The lost bone keeps its slot, so the joint numbers stored in the mesh stay valid.
  ASSERT_EQ(joints.size(), 2u);
  EXPECT_EQ(joints[1], root_->transform().localToWorldMatrix());
  expectInsideBounds();

  // Bones beyond the limit are not sent; no bindposes at all reads as identity.
  skin_->bones.assign(SkinnedMeshRenderer::kMaxBones + 10, Ref<GameObject>(hips_));
  skin_->bindposes.clear();
  skin_->computeJointMatrices(joints);
  // The vector still held two matrices from the call above, so the exact count also shows that
  // they are replaced and not added to.
  EXPECT_EQ(joints.size(), std::size_t(SkinnedMeshRenderer::kMaxBones));
  EXPECT_EQ(joints[0], hips_->transform().localToWorldMatrix());
}

}  // namespace
