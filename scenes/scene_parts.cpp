/*
 * Makes the textured materials and solid boxes that level builders put together. tiledMaterial
 * turns a surface's size into repeats and hands over to texturedMaterial, while solidBox puts the
 * drawn shape, tag, layer and collider on one object. No state is kept between calls.
 */
#include "scenes/scene_parts.h"

#include <algorithm>

#include "platform/assets/texture_cache.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace scenes {

namespace {
constexpr float kTileMetres = 4;  // one repeat of a ground or wall picture
}  // namespace

engine::MaterialPtr texturedMaterial(const char* picture, engine::Vec2 repeats,
                                     const engine::Color& tint) {
  engine::MaterialPtr m = engine::Material::create(tint);
  m->mainTexture = engine::loadTexture(picture);
  m->textureScale = repeats;
  return m;
}

// A 40 x 2 m wall gets 40 / 4 = 10 repeats across; upwards 2 / 4 gives 0.5, which is raised to 1,
// so a small surface squeezes in the whole picture instead of showing a part.
engine::MaterialPtr tiledMaterial(const char* picture, float width, float height,
                                  const engine::Color& tint) {
  return texturedMaterial(
      picture, {std::max(1.0f, width / kTileMetres), std::max(1.0f, height / kTileMetres)}, tint);
}

engine::GameObject* solidBox(const std::string& name, const engine::Vec3& centre,
                             const engine::Vec3& size, const engine::MaterialPtr& material,
                             const char* tag, int layer) {
  engine::GameObject* go =
      engine::createPrimitive(engine::PrimitiveType::Box, name, nullptr, material);
  go->transform().setPosition(centre);
  go->transform().setLocalScale(size);
  go->setTag(tag);
  go->setLayer(layer);
  go->addComponent<engine::BoxCollider>();
  return go;
}

}  // namespace scenes
