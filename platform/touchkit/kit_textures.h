// Pictures the kit draws without asset files: round pads and knobs made in code.
#pragma once

#include "platform/core/mathf.h"
#include "platform/render/texture.h"

namespace engine {

// A disc of `size` x `size` pixels: `fill` inside, a `rimWidth` (0..1 of the radius) ring of
// `rim` at the edge, anti-aliased, transparent outside.
TexturePtr makeDiscTexture(int size, const Color& fill, const Color& rim, float rimWidth = 0.12f);

}  // namespace engine
