// Building blocks the level builders share: textured materials and solid boxes.
#pragma once

#include <string>

#include "platform/core/mathf.h"
#include "platform/render/material.h"

namespace engine {
class GameObject;
}

namespace scenes {

// A material showing `picture`, repeated `repeats` times across the surface.
engine::MaterialPtr texturedMaterial(const char* picture, engine::Vec2 repeats,
                                     const engine::Color& tint = {1, 1, 1, 1});

// A material showing `picture` once every 4 m across a surface of `width` x `height` metres,
// at least once in each direction.
engine::MaterialPtr tiledMaterial(const char* picture, float width, float height,
                                  const engine::Color& tint = {1, 1, 1, 1});

// A drawn box at `centre` that collides, with its surface tag and layer.
engine::GameObject* solidBox(const std::string& name, const engine::Vec3& centre,
                             const engine::Vec3& size, const engine::MaterialPtr& material,
                             const char* tag, int layer);

}  // namespace scenes
