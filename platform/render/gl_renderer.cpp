/*
 * Draws a frame with OpenGL into an offscreen buffer, which present later stretches onto the
 * window. renderScene flattens the renderers into draw items once, draws the shadow map from them,
 * then lets each camera cull, sort and draw the same list: opaque, decals, blended, particles.
 * Sorting puts equal items side by side so that drawInstanced can draw a run from the shared
 * instance buffers, which uploadInstances must have filled in that same order. init has to succeed
 * first, and drawOverlay adds its quads between renderScene and present. Passes share GL state, so
 * the scene passes put depth writes and culling back.
 */
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/render/shader.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/terrain.h"

namespace engine {

namespace {

constexpr int kSpriteFloats = 9;  // position 3, uv 2, colour 4

TexturePtr makeDiscTexture() {
  constexpr int kSize = 32;
  auto t = std::make_shared<Texture>(kSize, kSize, 0xFFFFFF00u);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Texel centres are mapped to -1..1: x = 0 gives 0.5 / 32 * 2 - 1 = -0.96875, so the disc is
      // symmetric about the middle.
      float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
      float a = mathf::clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
      // Squaring softens the rim: halfway out a is 0.5 and the stored alpha 0.25 * 255 = 63.
      // Beyond radius 1, in the corners, clamp01 has made it 0.
      t->setPixel(x, y, 255, 255, 255, static_cast<std::uint8_t>(a * a * 255));
    }
  }
  t->name = "ParticleDisc";
  return t;
}

using Planes = std::array<Vec4, 6>;

// The six planes of a view-projection, pointing inwards.
Planes frustumPlanes(const Mat4& m) {
  // glm stores columns first, so row i is gathered from element i of each column. A point is
  // inside when x, y and z lie between -w and w in clip space, and each of those six tests is the
  // sum or difference of row 3 and another row.
  auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  return {row(3) + row(0), row(3) - row(0), row(3) + row(1),
          row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

// Takes a sphere with its centre in xyz and its radius in w. It errs towards true: a sphere near a
// corner outside the volume can pass the six tests, which costs a draw but loses nothing.
bool sphereVisible(const Planes& planes, const Vec4& s) {
  for (const Vec4& p : planes) {
    // The planes are not normalised, so the radius is scaled by the normal's length instead: a
    // normal of length 2 and a radius of 3 reject below -6.
    if (glm::dot(Vec3(p), Vec3(s)) + p.w < -s.w * glm::length(Vec3(p))) return false;
  }
  return true;
}

Vec4 boundingSphere(const Mesh& mesh, const Mat4& world) {
  Vec3 centre = Vec3(world * Vec4(mesh.bounds().center, 1));
  // The largest axis scale keeps the sphere around an unevenly scaled mesh: extents (1, 1, 1)
  // under scale (1, 2, 1) give 1.73 * 2 = 3.46.
  float scale = std::max(
      {glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
  return Vec4(centre, glm::length(mesh.bounds().extents) * scale);
}

// Picks the brightest directional light that casts shadows, or null. On equal intensity the
// earlier one stays, since the comparison is strict. drawSky asks here too, so the visible sun and
// the shadows agree.
Light* shadowLight(Engine& engine) {
  Light* best = nullptr;
  for (Light* l : Light::allLights(engine)) {
    if (l->type != LightType::Directional || l->shadows == LightShadows::None) continue;
    if (l->intensity <= 0) continue;
    if (!best || l->intensity > best->intensity) best = l;
  }
  return best;
}

// The bodies of a variant: its defines, then the shared inputs.
std::string variantDefines(int variant) {
  std::string defines;
  if (variant & 1) defines += "#define SKINNED 1\n";
  if (variant & 2) defines += "#define MASKED 1\n";
  return defines;
}

void pushSpriteVertex(std::vector<float>& v, const Vec3& p, const Vec2& uv, const Color& c) {
  v.insert(v.end(), {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
}

}  // namespace

// The GL context must still be current here, as these calls act on it. glDelete functions ignore a
// name of zero.
GlRenderer::~GlRenderer() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &jointBaseBuffer_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteTextures(1, &jointTexture_);
  glDeleteBuffers(1, &spriteBuffer_);
  glDeleteBuffers(1, &quadIndices_);
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteFramebuffers(1, &frameBuffer_);
  glDeleteRenderbuffers(1, &colorBuffer_);
  glDeleteRenderbuffers(1, &depthBuffer_);
  glDeleteFramebuffers(1, &shadowFrameBuffer_);
  glDeleteTextures(1, &shadowMap_);
}

bool GlRenderer::init() {
  // The plain variants are built up front because the other variants fall back on them, so init
  // fails without them.
  if (!surfaceProgram(kPlain)->valid() || !depthProgram(kPlain)->valid() ||
      !sprite_.build("Sprite", shaders::kSpriteVertex, shaders::kSpriteFragment) ||
      !sky_.build("Sky", shaders::kSkyVertex, shaders::kSkyFragment)) {
    return false;
  }
  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &jointBaseBuffer_);
  glGenVertexArrays(1, &skyVao_);
  glGenTextures(1, &jointTexture_);
  glBindTexture(GL_TEXTURE_2D, jointTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteBuffer_);
  glGenBuffers(1, &quadIndices_);
  // The vertex array records the attribute layout and the index buffer binding, so drawSprites
  // just binds it again.
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  // Nine floats make a 36-byte stride, with position at byte 0, uv at 12 and colour at 20.
  const GLsizei stride = kSpriteFloats * sizeof(float);
  const int sizes[3] = {3, 2, 4};
  std::size_t offset = 0;
  for (GLuint a = 0; a < 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    offset += sizes[a] * sizeof(float);
  }
  glBindVertexArray(0);

  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Comparison mode makes a lookup return the result of reference <= stored depth, so linear
  // filtering can blend neighbouring results rather than depths.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFrameBuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFrameBuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // The shadow pass writes depth alone; with no colour attachment, the draw and read buffers are
  // switched off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    logError("Renderer: the shadow map frame buffer is incomplete");
    return false;
  }

  particleTexture_ = makeDiscTexture();
  defaultMaterial_ = std::make_shared<Material>();
  defaultParticleMaterial_ = Material::create(Color(1), BlendMode::Transparent);
  defaultParticleMaterial_->mainTexture = particleTexture_;
  defaultParticleMaterial_->unlit = true;
  // Our meshes wind clockwise seen from the front (see Mesh).
  glFrontFace(GL_CW);
  return true;
}

// Builds a variant on first use and keeps it even if it failed, so a broken one is not compiled
// again every frame. A failed variant yields the plain program, and the kPlain test ends the
// recursion.
GlProgram* GlRenderer::surfaceProgram(int variant) {
  std::unique_ptr<GlProgram>& slot = surface_[variant];
  if (!slot) {
    slot = std::make_unique<GlProgram>();
    std::string defines = variantDefines(variant);
    slot->build(variant ? "Surface" + std::to_string(variant) : "Surface",
                defines + shaders::kMeshInputs + shaders::kSkinInputs + shaders::kSurfaceVertex,
                defines + shaders::kSurfaceFragment);
  }
  return slot->valid() || variant == kPlain ? slot.get() : surfaceProgram(kPlain);
}

// Caches and falls back like surfaceProgram, for the shadow pass.
GlProgram* GlRenderer::depthProgram(int variant) {
  std::unique_ptr<GlProgram>& slot = depth_[variant];
  if (!slot) {
    slot = std::make_unique<GlProgram>();
    std::string defines = variantDefines(variant);
    slot->build(variant ? "Depth" + std::to_string(variant) : "Depth",
                defines + shaders::kMeshInputs + shaders::kSkinInputs + shaders::kDepthVertex,
                defines + shaders::kDepthFragment);
  }
  return slot->valid() || variant == kPlain ? slot.get() : depthProgram(kPlain);
}

// The result indexes surface_ and depth_ and is read back bit by bit in variantDefines, so the
// flags must agree with the bits tested there.
int GlRenderer::variantOf(const DrawItem& item) {
  return (item.skinned() ? kSkinned : 0) |
         (item.material->blendMode == BlendMode::Mask ? kMasked : 0);
}

// Creates the buffers on first use and gives them new storage when the size changes; otherwise it
// returns at once.
void GlRenderer::ensureFrameBuffer(int width, int height) {
  if (frameBuffer_ && width == frameWidth_ && height == frameHeight_) return;
  if (!frameBuffer_) {
    glGenFramebuffers(1, &frameBuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    logError(str("Renderer: the ", width, " x ", height, " frame buffer is incomplete"));
  }
  frameWidth_ = width;
  frameHeight_ = height;
  // New storage has undefined content, so readFrame must refuse until renderScene has drawn into
  // it.
  framePresent_ = false;
}

void GlRenderer::renderScene(Engine& engine, int width, int height, RenderStats& stats) {
  engine_ = &engine;
  // A zero-sized attachment would leave the frame buffer incomplete, so each side is at least 1.
  ensureFrameBuffer(std::max(width, 1), std::max(height, 1));
  std::vector<DrawItem> items = collectItems();
  // Shadows come first: when drawn, they bind their own frame buffer and viewport, which are
  // replaced below.
  ShadowSetup shadow = renderShadowMap(items, stats);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  glViewport(0, 0, frameWidth_, frameHeight_);
  // glClear obeys the scissor box and the depth mask, so both are opened up to clear the whole
  // frame before a camera draws in its own part.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* camera : Camera::allCameras(*engine_)) {
    renderCamera(*camera, items, shadow, stats);
    ++stats.cameras;
  }
  glDisable(GL_SCISSOR_TEST);
  framePresent_ = true;
  meshes_.purge();
  textures_.purge();
  // The cache holds weak references, so it does not keep a shader alive; programs whose shader is
  // gone are dropped here.
  std::erase_if(custom_, [](const auto& entry) { return entry.second.first.expired(); });
}

// Lists what can be drawn this frame, before any camera's culling. Items borrow raw material
// pointers from their renderers, so the list is good only while those stay unchanged; renderScene
// uses it within one call.
std::vector<GlRenderer::DrawItem> GlRenderer::collectItems() {
  std::vector<DrawItem> items;
  items.reserve(RenderWorld::of(*engine_).items<MeshRenderer>().size() +
                RenderWorld::of(*engine_).items<Terrain>().size());
  for (MeshRenderer* r : RenderWorld::of(*engine_).items<MeshRenderer>()) {
    MeshFilter* filter = r->getComponent<MeshFilter>();
    if (!filter || !filter->mesh || filter->mesh->indices.empty()) continue;
    const Mat4& model = r->transform().localToWorldMatrix();
    Material* material = r->sharedMaterial ? r->sharedMaterial.get() : defaultMaterial_.get();
    // One item spans the whole index list with a single material. The -1 is the joint base of an
    // item without bones.
    items.push_back({filter->mesh, material, model, boundingSphere(*filter->mesh, model),
                     Mesh::SubMesh{0, static_cast<std::uint32_t>(filter->mesh->indices.size())},
                     r->gameObject().layer(), -1.0f, r->castShadows, r->receiveShadows});
  }
  addSkinnedItems(items);
  for (Terrain* t : RenderWorld::of(*engine_).items<Terrain>()) {
    const MeshPtr& mesh = t->mesh();
    // Terrain takes just its position from the transform; rotation and scale have no effect on
    // this matrix.
    Mat4 model = glm::translate(Mat4(1.0f), t->transform().position());
    Material* material = t->material ? t->material.get() : defaultMaterial_.get();
    items.push_back({mesh, material, model, boundingSphere(*mesh, model),
                     Mesh::SubMesh{0, static_cast<std::uint32_t>(mesh->indices.size())},
                     t->gameObject().layer(), -1.0f, t->castShadows, true});
  }
  return items;
}

// Every skinned renderer's bone matrices go into one float texture per frame; its instances
// then find their bones by their first bone's index, so one mesh's instances still batch.
void GlRenderer::addSkinnedItems(std::vector<DrawItem>& items) {
  jointTexels_.clear();
  std::size_t joints = 0;
  for (SkinnedMeshRenderer* r : RenderWorld::of(*engine_).items<SkinnedMeshRenderer>()) {
    const MeshPtr& mesh = r->sharedMesh;
    if (!mesh || mesh->indices.empty()) continue;
    // Stays -1 when the mesh has no skin or the renderer no bones; the item is then placed by its
    // own model matrix.
    float base = -1.0f;
    Mat4 model = r->transform().localToWorldMatrix();
    Vec4 sphere = boundingSphere(*mesh, model);
    if (mesh->skinned() && !r->bones.empty()) {
      r->computeJointMatrices(jointScratch_);
      for (const Mat4& m : jointScratch_) {
        // glm holds columns, so the transpose exposes the rows. The fourth row of an affine matrix
        // is 0, 0, 0, 1 and is left out, which makes three texels per joint.
        Mat4 rows = glm::transpose(m);
        jointTexels_.insert(jointTexels_.end(), {rows[0], rows[1], rows[2]});
      }
      // The index of this renderer's first joint: if earlier ones added 30, this base is 30. Its
      // submeshes share it, so the bones are stored once per renderer.
      base = static_cast<float>(joints);
      joints += jointScratch_.size();
      // The joint matrices take over the placement, so the model matrix becomes identity;
      // otherwise the transform would count twice.
      model = Mat4(1.0f);
      sphere = r->worldBoundingSphere();
    }
    std::vector<Mesh::SubMesh> ranges = mesh->ranges();
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      if (ranges[i].indexCount == 0) continue;
      Material* material = r->materialFor(i);
      items.push_back({mesh, material ? material : defaultMaterial_.get(), model, sphere, ranges[i],
                       r->gameObject().layer(), base, r->castShadows, r->receiveShadows});
    }
  }
  uploadJoints(joints);
}

void GlRenderer::uploadJoints(std::size_t joints) {
  if (joints == 0) return;
  const int width = shaders::kJointsPerRow * 3;
  // Rounds up to whole rows: were a row to hold 64 joints, 65 of them would need (65 + 63) / 64 =
  // 2.
  int rows = static_cast<int>((joints + shaders::kJointsPerRow - 1) / shaders::kJointsPerRow);
  // The upload reads full rows, so the last one is padded with zeros to stay inside the vector.
  jointTexels_.resize(static_cast<std::size_t>(rows) * width, Vec4(0));
  glBindTexture(GL_TEXTURE_2D, jointTexture_);
  if (rows > jointRows_) {
    // Growing at least twofold makes reallocation rare. The new storage is undefined, but the rows
    // in use are written just below.
    jointRows_ = std::max(rows, jointRows_ * 2);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, jointRows_, 0, GL_RGBA, GL_FLOAT, nullptr);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, rows, GL_RGBA, GL_FLOAT, jointTexels_.data());
}

GlRenderer::ShadowSetup GlRenderer::renderShadowMap(const std::vector<DrawItem>& items,
                                                    RenderStats& stats) {
  ShadowSetup setup;
  Light* light = shadowLight(*engine_);
  // Shadows are fitted to a single view, the main camera's or else the first listed one's, and the
  // other cameras reuse the same map. Without a light or a camera the setup stays empty, and
  // bindMaterial then turns shadows off.
  Camera* camera = Camera::main(*engine_);
  if (!camera) {
    std::vector<Camera*> cameras = Camera::allCameras(*engine_);
    camera = cameras.empty() ? nullptr : cameras.front();
  }
  if (!light || !camera) return setup;

  // A sphere around the camera's view out to the shadow distance keeps the map steady as the
  // camera turns; snapping to whole texels keeps edges from crawling as it moves.
  float nearZ = camera->nearClipPlane;
  // At least one unit of depth keeps the fitted volume from collapsing when the shadow distance
  // lies nearer than the near plane.
  float farZ = std::max(std::min(camera->farClipPlane, RenderSettings::shadowDistance), nearZ + 1);
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the corner: i = 5 is binary 101, so x = 1, y = 0 and the far distance.
    corners[i] =
        camera->viewportToWorldPoint({float(i & 1), float((i >> 1) & 1), (i & 4) ? farZ : nearZ});
  }
  Vec3 centre(0);
  for (const Vec3& c : corners) centre += c / 8.0f;
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  // Rounding up absorbs tiny float differences between frames that would otherwise change the
  // texel size and make edges shimmer.
  radius = std::ceil(radius);

  Vec3 dir = normalized(light->transform().forward());
  // lookAt needs an up vector that is not parallel to the view, so a light shining almost straight
  // down or up uses the right axis.
  Vec3 up = std::abs(dir.y) > 0.99f ? vec3::right : vec3::up;
  // The light's view sits at the world origin, so the snapping grid below stays fixed in the world
  // while the light direction and radius hold.
  Mat4 view = glm::lookAt(Vec3(0), dir, up);
  Vec3 c = Vec3(view * Vec4(centre, 1));
  // With a radius of 64 and a map 2048 wide, a texel would be 128 / 2048 = 0.0625, and c.x = 10.1
  // would snap to 161 * 0.0625 = 10.0625.
  float texel = 2 * radius / kShadowMapSize;
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const float behind = radius + 200.0f;  // casters outside the view still throw shadows into it
  // The view looks down negative Z, so distances are -c.z: for c.z = -10 and radius 60, near is 10
  // - 260 = -250 and far is 10 + 60 = 70. An orthographic near plane may lie behind the eye.
  Mat4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - behind,
                         -c.z + radius);
  Mat4 lightViewProj = proj * view;

  // Only what the main camera draws throws a shadow into its view (radar blips above the
  // soldiers do not), and only casters inside the light's box can reach the map.
  Planes lightPlanes = frustumPlanes(lightViewProj);
  std::vector<const DrawItem*> casters;
  for (const DrawItem& item : items) {
    if (!item.castShadows || !item.material->opaque() || !camera->drawsLayer(item.layer)) continue;
    if (cullShadowCasters_ && !sphereVisible(lightPlanes, item.sphere)) {
      ++stats.shadowCastersCulled;
      continue;
    }
    casters.push_back(&item);
  }
  drawCasters(casters, lightViewProj, stats);
  stats.shadowCasters += static_cast<int>(casters.size());

  // Maps clip space -1..1 to texture space 0..1 (-1 * 0.5 + 0.5 = 0), giving map coordinates and a
  // comparison depth.
  Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  setup.light = light;
  setup.matrix = bias * lightViewProj;
  setup.texel = 1.0f / kShadowMapSize;
  return setup;
}

void GlRenderer::drawCasters(std::vector<const DrawItem*>& casters, const Mat4& lightViewProj,
                             RenderStats& stats) {
  // Masked casters need their own picture; the rest batch by mesh alone.
  auto key = [](const DrawItem* d) {
    // Null for unmasked casters, so items with different materials can still compare equal and
    // share a draw.
    const Material* masked = variantOf(*d) & kMasked ? d->material : nullptr;
    return std::make_tuple(variantOf(*d), masked, d->material->doubleSided, d->mesh.get(),
                           d->range.firstIndex, d->range.indexCount);
  };
  // Sorts the caller's list in place. uploadInstances must come after it, because a run's position
  // in the list is its offset in the instance buffers.
  std::sort(casters.begin(), casters.end(),
            [&](const DrawItem* a, const DrawItem* b) { return key(a) < key(b); });

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFrameBuffer_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // A closed shape's faces turned away from the light cover the same texels as its lit ones, so
  // only those are drawn: half the work, and open surfaces facing the sun (the ground, which
  // shadows nothing but would fill the whole map) cost nothing. Double-sided ones draw both.
  glEnable(GL_POLYGON_OFFSET_FILL);
  // A positive offset stores depths slightly farther from the light, which helps keep a surface
  // from shadowing itself.
  glPolygonOffset(2.0f, 4.0f);
  uploadInstances(casters);
  GlProgram* program = nullptr;
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, jointTexture_);
  glActiveTexture(GL_TEXTURE0);
  // Swallows the counts from drawInstanced, so shadow draws add to the draw calls but not to
  // instances or triangles.
  RenderStats ignored;
  for (std::size_t i = 0; i < casters.size();) {
    std::size_t j = i + 1;
    while (j < casters.size() && key(casters[j]) == key(casters[i])) ++j;
    const DrawItem& head = *casters[i];
    GlProgram* next = depthProgram(variantOf(head));
    if (next != program) {
      program = next;
      program->use();
      program->set("uViewProj", lightViewProj);
      program->set("uJoints", 2);
      program->set("uMainTex", 0);
    }
    if (variantOf(head) & kMasked) {
      program->set("uColor", head.material->tintedColor());
      program->set("uAlphaCutoff", head.material->alphaCutoff);
      program->set("uUvScaleOffset",
                   Vec4(head.material->textureScale, head.material->textureOffset));
      glBindTexture(GL_TEXTURE_2D, textures_.get(head.material->mainTexture));
    }
    if (head.material->doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
    }
    drawInstanced(head, i, j - i, ignored);
    ++stats.drawCalls;
    i = j;
  }
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::drawSky(const Camera& camera) {
  Light* sun = shadowLight(*engine_);
  // With no shadow caster, the first directional light with some intensity serves as the sun.
  if (!sun) {
    for (Light* l : Light::allLights(*engine_)) {
      if (l->type == LightType::Directional && l->intensity > 0) {
        sun = l;
        break;
      }
    }
  }
  // The sky is painted without testing or writing depth, so geometry drawn later covers it
  // whatever its distance.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  setBlend(BlendMode::Opaque);
  sky_.use();
  sky_.set("uInvViewProj", glm::inverse(camera.viewProjectionMatrix()));
  sky_.set("uZenith", Vec3(RenderSettings::skyZenithColor));
  sky_.set("uHorizon", Vec3(RenderSettings::skyHorizonColor));
  sky_.set("uGround", Vec3(RenderSettings::skyGroundColor));
  bool disc = sun && RenderSettings::skySunSize > 0;
  sky_.set("uSunDir", disc ? -normalized(sun->transform().forward()) : vec3::up);
  sky_.set("uSunColor", disc ? Vec3(sun->color) * std::min(sun->intensity, 1.0f) : Vec3(0));
  sky_.set("uSunCos", std::cos(RenderSettings::skySunSize));
  glBindVertexArray(skyVao_);
  // The three vertices carry no attributes, but the core profile still demands a bound vertex
  // array, so an empty one is used.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// Prepares the camera's rectangle. The scissor box set by renderCamera is what confines glClear,
// which ignores the viewport.
void GlRenderer::clearCamera(const Camera& camera) {
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      // glClear leaves depth alone while the depth mask is off, so the mask is switched on first,
      // here and in the other clearing cases.
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      drawSky(camera);
      break;
    case CameraClearFlags::SolidColor: {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
}

void GlRenderer::renderCamera(Camera& camera, const std::vector<DrawItem>& items,
                              const ShadowSetup& shadow, RenderStats& stats) {
  Rect r = camera.pixelRect();
  // Position and size are rounded to whole pixels; a camera left with less than one in either
  // direction draws nothing.
  int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
  int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
  if (w < 1 || h < 1) return;
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  clearCamera(camera);

  Planes planes = frustumPlanes(camera.viewProjectionMatrix());
  // The two lists part because opaque items are sorted to share state, while blended ones must be
  // sorted by distance.
  std::vector<const DrawItem*> opaque, blended;
  for (const DrawItem& item : items) {
    if (!camera.drawsLayer(item.layer) || !sphereVisible(planes, item.sphere)) continue;
    (item.material->opaque() ? opaque : blended).push_back(&item);
  }
  Lights lights = gatherLights(camera, shadow);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  drawOpaque(opaque, camera, lights, shadow, stats);
  // Decals are not told apart by layer and count as layer 0. They follow the opaque surfaces they
  // lie on and precede blended items, which may stand in front of them.
  if (camera.drawsLayer(0)) drawDecals(camera, stats);
  drawTransparent(blended, camera, lights, shadow, stats);
  drawParticles(camera, stats);
  setBlend(BlendMode::Opaque);
  glDepthMask(GL_TRUE);
}

GlRenderer::Lights GlRenderer::gatherLights(const Camera& camera, const ShadowSetup& shadow) const {
  std::vector<Light*> all = Light::allLights(*engine_);
  Vec3 eye = camera.position();
  // The shadowed sun first (the shader shadows light 0), then directional lights, then the
  // point lights nearest to reaching the camera.
  auto rank = [&](const Light* l) {
    if (l == shadow.light) return -2.0f;
    if (l->type == LightType::Directional) return -1.0f;
    // How far the eye is outside the light's reach: at distance 12 with range 10 it is 2. Anywhere
    // inside the range it is 0, so such lights tie and the stable sort keeps their listed order.
    return std::max(glm::length(l->transform().position() - eye) - l->range, 0.0f);
  };
  std::stable_sort(all.begin(), all.end(),
                   [&](const Light* a, const Light* b) { return rank(a) < rank(b); });
  Lights out;
  for (const Light* l : all) {
    if (out.count == shaders::kMaxLights) break;
    // Dark lights are passed over without using a slot. shadowLight never picks one, so the shadow
    // light keeps place 0.
    if (l->intensity <= 0) continue;
    Vec3 rgb = Vec3(l->color) * l->intensity;
    if (l->type == LightType::Directional) {
      // The w of the position tells the kinds apart: 0 with a direction towards the light, 1 with
      // a real position. The colour's w carries the range, kept above zero for lights that have a
      // position.
      out.position[out.count] = Vec4(-normalized(l->transform().forward()), 0);
      out.color[out.count] = Vec4(rgb, 0);
    } else {
      out.position[out.count] = Vec4(l->transform().position(), 1);
      out.color[out.count] = Vec4(rgb, std::max(l->range, 1e-3f));
    }
    ++out.count;
  }
  return out;
}

GlProgram* GlRenderer::customProgram(const std::shared_ptr<Shader>& shader) {
  auto it = custom_.find(shader.get());
  // The key is an address, which a new shader may get after an old one is freed; comparing the
  // locked reference catches that and builds again.
  if (it != custom_.end() && it->second.first.lock() == shader) return it->second.second.get();
  auto program = std::make_unique<GlProgram>();
  // A shader that doesn't build is remembered as invalid so it logs once.
  program->build(shader->name(), std::string(shaders::kMeshInputs) + shader->vertexSource(),
                 std::string(shaders::kCustomFragmentInputs) + shader->fragmentSource());
  auto& slot = custom_[shader.get()];
  slot = {shader, std::move(program)};
  return slot.second.get();
}

// Makes a material current and returns the program in use, which drawOpaque compares with the
// built-in one before setting the shadow mode. Callers skip this while material and variant stay
// the same, so anything that changes per item must be set outside.
GlProgram* GlRenderer::bindMaterial(const Material& material, int variant, const Camera& camera,
                                    const Lights& lights, const ShadowSetup& shadow) {
  GlProgram* surface = surfaceProgram(variant);
  GlProgram* program = surface;
  // Custom shaders take the plain mesh inputs: skinned meshes keep the built-in one.
  if (material.shader && !(variant & kSkinned)) {
    GlProgram* custom = customProgram(material.shader);
    // A custom shader that failed to build leaves the built-in surface in place.
    if (custom->valid()) program = custom;
  }
  program->use();
  program->sendGlobals();
  program->set("uViewProj", camera.viewProjectionMatrix());
  program->set("uColor", material.tintedColor());
  program->set("uTime", Time::time());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_.get(material.mainTexture));
  program->set("uMainTex", 0);
  setBlend(material.blendMode);
  if (material.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  // Custom programs get just the globals and the uniforms set above; light, shadow and fog values
  // go to the built-in surface.
  if (program != surface) return program;

  program->set("uUvScaleOffset", Vec4(material.textureScale, material.textureOffset));
  program->set("uEmission", Vec3(material.emission));
  program->set("uUnlit", material.unlit ? 1 : 0);
  program->set("uAmbient", Vec3(RenderSettings::ambientLight));
  program->set("uLightCount", lights.count);
  program->setArray("uLightPos", lights.position, lights.count);
  program->setArray("uLightColor", lights.color, lights.count);
  bool shadowed = shadow.light && lights.count > 0;
  program->set("uShadowMode", shadowed ? static_cast<int>(shadow.light->shadows) : 0);
  if (shadowed) {
    program->set("uShadowStrength", mathf::clamp01(shadow.light->shadowStrength));
    program->set("uShadowBias", shadow.light->shadowBias);
    program->set("uShadowMatrix", shadow.matrix);
    program->set("uShadowTexel", Vec2(shadow.texel));
  }
  // Units are fixed: 0 the picture, 1 the shadow map, 2 the joints. Unit 0 is made active again
  // after each of the others.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glActiveTexture(GL_TEXTURE0);
  program->set("uShadowMap", 1);
  // 0 means no fog, so the enum values move up by one.
  program->set("uFogMode", RenderSettings::fog ? static_cast<int>(RenderSettings::fogMode) + 1 : 0);
  program->set("uFogColor", Vec3(RenderSettings::fogColor));
  program->set("uFogParams", Vec3(RenderSettings::fogDensity, RenderSettings::fogStartDistance,
                                  RenderSettings::fogEndDistance));
  program->set("uCameraPos", camera.position());
  program->set("uAlphaCutoff", material.alphaCutoff);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, jointTexture_);
  glActiveTexture(GL_TEXTURE0);
  program->set("uJoints", 2);
  return program;
}

// Fills both instance buffers in list order: entry i belongs to items[i], which lets a run be
// addressed by its first index.
void GlRenderer::uploadInstances(const std::vector<const DrawItem*>& items) {
  std::vector<Mat4> matrices;
  std::vector<float> bases;
  matrices.reserve(items.size());
  bases.reserve(items.size());
  for (const DrawItem* item : items) {
    matrices.push_back(item->model);
    // Items without joints carry -1, which is raised to 0.
    bases.push_back(std::max(item->jointBase, 0.0f));
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Fresh storage each time lets the driver keep the old one for draws still under way.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices.size() * sizeof(Mat4)),
               matrices.empty() ? nullptr : matrices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, jointBaseBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bases.size() * sizeof(float)),
               bases.empty() ? nullptr : bases.data(), GL_STREAM_DRAW);
}

void GlRenderer::drawInstanced(const DrawItem& item, std::size_t first, std::size_t count,
                               RenderStats& stats) {
  GpuMesh& gpu = meshes_.get(item.mesh);
  glBindVertexArray(gpu.vao);
  // The attribute pointers are moved to the run's first entry, since this draw call counts
  // instances from zero: a run from item 3 starts 3 * 64 = 192 bytes in.
  GlMeshCache::pointInstances(instanceBuffer_, first * sizeof(Mat4));
  if (gpu.skinned) GlMeshCache::pointJointBases(jointBaseBuffer_, first * sizeof(float));
  GLsizei indices = static_cast<GLsizei>(
      std::min<std::uint64_t>(item.range.indexCount, item.mesh->indices.size()));
  glDrawElementsInstanced(
      GL_TRIANGLES, indices, GL_UNSIGNED_INT,
      reinterpret_cast<const void*>(std::size_t(item.range.firstIndex) * sizeof(std::uint32_t)),
      static_cast<GLsizei>(count));
  glBindVertexArray(0);
  ++stats.drawCalls;
  stats.instances += static_cast<int>(count);
  if (item.skinned()) stats.skinnedInstances += static_cast<int>(count);
  // Four instances of 36 indices count as 4 * 36 / 3 = 48 triangles.
  stats.triangles += static_cast<int>(count) * indices / 3;
}

void GlRenderer::drawOpaque(std::vector<const DrawItem*>& items, const Camera& camera,
                            const Lights& lights, const ShadowSetup& shadow, RenderStats& stats) {
  // Runs of one variant, material, mesh range and shadow flag become one instanced draw. Skinned
  // ones (people, who stand in front of the scenery) go first, so the depth test spares the
  // ground and walls behind them.
  auto key = [](const DrawItem* d) {
    // The exclusive or clears the skinned bit on skinned items, which puts them ahead of unskinned
    // ones with the same masking. The pointers give no meaningful order; they just bring equals
    // together.
    return std::make_tuple(variantOf(*d) ^ kSkinned, d->material->shader.get(), d->material,
                           d->mesh.get(), d->range.firstIndex, d->range.indexCount,
                           d->receiveShadows);
  };
  std::sort(items.begin(), items.end(),
            [&](const DrawItem* a, const DrawItem* b) { return key(a) < key(b); });
  uploadInstances(items);
  const Material* bound = nullptr;
  int boundVariant = -1;
  GlProgram* program = nullptr;
  for (std::size_t i = 0; i < items.size();) {
    const DrawItem& head = *items[i];
    std::size_t j = i + 1;
    while (j < items.size() && key(items[j]) == key(items[i])) ++j;
    int variant = variantOf(head);
    if (head.material != bound || variant != boundVariant) {
      program = bindMaterial(*head.material, variant, camera, lights, shadow);
      bound = head.material;
      boundVariant = variant;
    }
    // receiveShadows can change between runs of one bound material, so the mode is set per run.
    if (program == surfaceProgram(variant)) {
      bool shadowed = shadow.light && lights.count > 0 && head.receiveShadows;
      program->set("uShadowMode", shadowed ? static_cast<int>(shadow.light->shadows) : 0);
    }
    drawInstanced(head, i, j - i, stats);
    i = j;
  }
  glEnable(GL_CULL_FACE);
}

void GlRenderer::drawTransparent(std::vector<const DrawItem*>& items, const Camera& camera,
                                 const Lights& lights, const ShadowSetup& shadow,
                                 RenderStats& stats) {
  if (items.empty()) return;
  Vec3 eye = camera.position();
  auto distance2 = [&](const DrawItem* d) {
    // Squared distance from the eye to the sphere's centre sorts the same as distance and saves a
    // square root.
    Vec3 v = Vec3(d->sphere) - eye;
    return glm::dot(v, v);
  };
  // Farthest first, since blending needs what lies behind to be there already. Grouping would
  // break this order, so each item is drawn as a run of one.
  std::sort(items.begin(), items.end(),
            [&](const DrawItem* a, const DrawItem* b) { return distance2(a) > distance2(b); });
  uploadInstances(items);
  // Blended surfaces test depth but do not write it, so one cannot hide another drawn after it.
  glDepthMask(GL_FALSE);
  const Material* bound = nullptr;
  int boundVariant = -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    int variant = variantOf(*items[i]);
    if (items[i]->material != bound || variant != boundVariant) {
      bindMaterial(*items[i]->material, variant, camera, lights, shadow);
      bound = items[i]->material;
      boundVariant = variant;
    }
    drawInstanced(*items[i], i, 1, stats);
  }
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void GlRenderer::setBlend(BlendMode mode) {
  switch (mode) {
    case BlendMode::Opaque:
    case BlendMode::Mask:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Transparent:
      glEnable(GL_BLEND);
      // Colour blends by source alpha, while alpha accumulates coverage: 0.5 over 0.5 gives 0.5 +
      // 0.5 * 0.5 = 0.75. The colour factors would give 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Adds light without changing the alpha already stored.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

void GlRenderer::drawParticles(const Camera& camera, RenderStats& stats) {
  Quat rotation = camera.rotation();
  // Building the quads on the camera's own axes turns them to face the view.
  Vec3 right = rotation * vec3::right, up = rotation * vec3::up;
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  sprite_.use();
  sprite_.set("uViewProj", camera.viewProjectionMatrix());
  sprite_.set("uMainTex", 0);
  std::vector<float> vertices;
  for (ParticleEmitter* emitter : RenderWorld::of(*engine_).items<ParticleEmitter>()) {
    if (emitter->particleCount() == 0 || !camera.drawsLayer(emitter->gameObject().layer()))
      continue;
    const Material& m = emitter->material ? *emitter->material : *defaultParticleMaterial_;
    Color tint = m.tintedColor();
    vertices.clear();
    for (const Particle& p : emitter->particles()) {
      Vec3 centre = emitter->worldPosition(p);
      Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
      Color c = p.color * tint;
      // Corners run clockwise from the top left, an order drawSprites can split into two
      // triangles.
      pushSpriteVertex(vertices, centre - r + u, {0, 0}, c);
      pushSpriteVertex(vertices, centre + r + u, {1, 0}, c);
      pushSpriteVertex(vertices, centre + r - u, {1, 1}, c);
      pushSpriteVertex(vertices, centre - r - u, {0, 1}, c);
    }
    // An opaque material would show the quad's square corners, so it is blended as transparent
    // instead.
    setBlend(m.opaque() ? BlendMode::Transparent : m.blendMode);
    drawSprites(vertices, textures_.get(m.mainTexture ? m.mainTexture : particleTexture_), stats);
    stats.particles += emitter->particleCount();
  }
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// Draws packed quads of four nine-float vertices with one picture, so 72 floats make two quads.
// The caller must have set the program, blending and depth state.
void GlRenderer::drawSprites(const std::vector<float>& vertices, GLuint texture,
                             RenderStats& stats) {
  std::size_t quads = vertices.size() / (kSpriteFloats * 4);
  if (quads == 0) return;
  glBindVertexArray(spriteVao_);
  // The indices depend on the count alone, so they are kept and rebuilt just to grow. The vertex
  // array must be bound before this, because the element buffer binding belongs to it.
  if (quads > quadIndexCapacity_) {
    quadIndexCapacity_ = std::max<std::size_t>(quads, quadIndexCapacity_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(quadIndexCapacity_ * 6);
    for (std::uint32_t q = 0; q < quadIndexCapacity_; ++q) {
      std::uint32_t b = q * 4;
      // Two triangles share the diagonal: the second quad has b = 4 and gives 4, 5, 6, 4, 6, 7.
      indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
               vertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++stats.drawCalls;
}

void GlRenderer::drawOverlay(const DrawList2D& list, RenderStats& stats) {
  // Before the first renderScene there is no buffer to draw on.
  if (!frameBuffer_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  glViewport(0, 0, frameWidth_, frameHeight_);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  setBlend(BlendMode::Transparent);
  sprite_.use();
  // Puts (0, 0) at the top left with y growing downwards, so overlay corners are plain pixel
  // positions.
  sprite_.set("uViewProj",
              glm::ortho(0.0f, float(frameWidth_), float(frameHeight_), 0.0f, -1.0f, 1.0f));
  sprite_.set("uMainTex", 0);
  // Quads keep their order; neighbours with one picture share a draw.
  const auto& quads = list.quads();
  std::vector<float> vertices;
  for (std::size_t i = 0; i < quads.size();) {
    std::size_t j = i;
    vertices.clear();
    // Pictures A, A, B, A become three draws; joining the last A with the first two would change
    // what covers what.
    while (j < quads.size() && quads[j].texture == quads[i].texture) {
      for (int k = 0; k < 4; ++k) {
        pushSpriteVertex(vertices, Vec3(quads[j].corners[k], 0), quads[j].uv[k], quads[j].color);
      }
      ++j;
    }
    drawSprites(vertices, textures_.get(quads[i].texture), stats);
    i = j;
  }
  stats.overlayQuads += static_cast<int>(quads.size());
  setBlend(BlendMode::Opaque);
  glEnable(GL_DEPTH_TEST);
}

void GlRenderer::present(int windowWidth, int windowHeight) {
  if (!frameBuffer_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Stretches the frame when the window differs in size. A blit also obeys the scissor test, which
  // renderScene and drawOverlay leave off.
  glBlitFramebuffer(0, 0, frameWidth_, frameHeight_, 0, 0, windowWidth, windowHeight,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  // Refuses until a frame has been drawn at the present size, leaving the outputs untouched.
  if (!framePresent_) return false;
  width = frameWidth_;
  height = frameHeight_;
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // Rows are packed without padding, to match the vector's size.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  rgba.resize(bottomUp.size());
  std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // GL returns the bottom row first, so rows are reversed: with height 3, output row 0 comes
    // from row 2.
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  return true;
}

}  // namespace engine
