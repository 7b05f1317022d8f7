// The renderer's pass for surface marks: every live decal of the engine, one draw per picture,
// after the opaque objects, depth-tested but not written, pulled towards the camera by a
// polygon offset so a mark never fights the surface it lies on.
#include "platform/render/camera.h"
#include "platform/render/decal.h"
#include "platform/render/gl_renderer.h"

namespace engine {

void GlRenderer::drawDecals(const Camera& camera, RenderStats& stats) {
  DecalPool& pool = DecalPool::of(*engine_);
  if (pool.size() == 0) return;
  pool.buildBatches(decalBatches_);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  setBlend(BlendMode::Transparent);
  sprite_.use();
  sprite_.set("uViewProj", camera.viewProjectionMatrix());
  sprite_.set("uMainTex", 0);
  for (const DecalPool::Batch& batch : decalBatches_) {
    const TexturePtr& picture = batch.texture ? batch.texture : Texture::white();
    drawSprites(batch.vertices, textures_.get(picture), stats);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  setBlend(BlendMode::Opaque);
}

}  // namespace engine
