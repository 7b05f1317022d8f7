// The OpenGL backend of the render module: shadow map, camera passes, particles, the 2D overlay.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/decal.h"
#include "platform/render/draw_list_2d.h"
#include "platform/render/gl_resources.h"
#include "platform/render/material.h"
#include "platform/render/render_stats.h"

namespace engine {

class Camera;
class Engine;
class Light;
class Shader;

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the built-in shaders and makes the buffers; false (and log lines) on failure.
  bool init();
  // Draws every camera of the engine into the frame buffer of the given size.
  void renderScene(Engine& engine, int width, int height, RenderStats& stats);
  void drawOverlay(const DrawList2D& list, RenderStats& stats);
  void setShadowCasterCulling(bool on) { cullShadowCasters_ = on; }
  // Copies the frame to the window.
  void present(int windowWidth, int windowHeight);
  // The last frame, rows from the top, RGBA8; false before the first frame.
  bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);

 private:
  struct DrawItem {
    MeshPtr mesh;
    Material* material;
    Mat4 model;
    Vec4 sphere;  // world bounding sphere
    Mesh::SubMesh range;
    int layer;
    float jointBase;  // first bone in the joint texture; < 0: not skinned
    bool castShadows;
    bool receiveShadows;
    bool skinned() const { return jointBase >= 0; }
  };
  // Shader variants: bit 0 skinned, bit 1 masked (alpha-tested).
  enum Variant { kPlain = 0, kSkinned = 1, kMasked = 2, kVariants = 4 };
  struct ShadowSetup {
    Light* light = nullptr;
    Mat4 matrix{1.0f};  // world to shadow-map texture space
    float texel = 0;
  };
  struct Lights {
    int count = 0;
    Vec4 position[8];
    Vec4 color[8];
  };

  void ensureFrameBuffer(int width, int height);
  std::vector<DrawItem> collectItems();
  void addSkinnedItems(std::vector<DrawItem>& items);
  void uploadJoints(std::size_t joints);
  ShadowSetup renderShadowMap(const std::vector<DrawItem>& items, RenderStats& stats);
  void drawCasters(std::vector<const DrawItem*>& casters, const Mat4& lightViewProj,
                   RenderStats& stats);
  void drawSky(const Camera& camera);
  void renderCamera(Camera& camera, const std::vector<DrawItem>& items, const ShadowSetup& shadow,
                    RenderStats& stats);
  void clearCamera(const Camera& camera);
  Lights gatherLights(const Camera& camera, const ShadowSetup& shadow) const;
  void drawOpaque(std::vector<const DrawItem*>& items, const Camera& camera, const Lights& lights,
                  const ShadowSetup& shadow, RenderStats& stats);
  void drawTransparent(std::vector<const DrawItem*>& items, const Camera& camera,
                       const Lights& lights, const ShadowSetup& shadow, RenderStats& stats);
  void drawParticles(const Camera& camera, RenderStats& stats);
  void drawDecals(const Camera& camera, RenderStats& stats);  // in gl_decals.cpp
  // Binds the program a material draws with and sets its per-material uniforms.
  GlProgram* bindMaterial(const Material& material, int variant, const Camera& camera,
                          const Lights& lights, const ShadowSetup& shadow);
  GlProgram* customProgram(const std::shared_ptr<Shader>& shader);
  // The built-in programs of a variant, compiled on first use; a variant that fails falls back to
  // the plain one (its error logged once).
  GlProgram* surfaceProgram(int variant);
  GlProgram* depthProgram(int variant);
  static int variantOf(const DrawItem& item);
  void uploadInstances(const std::vector<const DrawItem*>& items);
  void drawInstanced(const DrawItem& item, std::size_t first, std::size_t count,
                     RenderStats& stats);
  void setBlend(BlendMode mode);
  void drawSprites(const std::vector<float>& vertices, GLuint texture, RenderStats& stats);

  std::array<std::unique_ptr<GlProgram>, kVariants> surface_, depth_;
  GlProgram sprite_, sky_;
  GLuint skyVao_ = 0;
  GLuint jointTexture_ = 0;
  int jointRows_ = 0;
  std::vector<Vec4> jointTexels_;  // three a bone: the rows of its world matrix
  std::vector<Mat4> jointScratch_;
  std::map<const Shader*, std::pair<std::weak_ptr<Shader>, std::unique_ptr<GlProgram>>> custom_;
  Engine* engine_ = nullptr;  // the engine of the frame being drawn
  bool cullShadowCasters_ = true;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  GLuint instanceBuffer_ = 0, jointBaseBuffer_ = 0;
  GLuint spriteVao_ = 0, spriteBuffer_ = 0, quadIndices_ = 0;
  std::size_t quadIndexCapacity_ = 0;
  GLuint frameBuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  int frameWidth_ = 0, frameHeight_ = 0;
  bool framePresent_ = false;
  GLuint shadowMap_ = 0, shadowFrameBuffer_ = 0;
  static constexpr int kShadowMapSize = 2048;
  TexturePtr particleTexture_;
  MaterialPtr defaultMaterial_, defaultParticleMaterial_;
  std::vector<DecalPool::Batch> decalBatches_;  // reused every frame
};

}  // namespace engine
