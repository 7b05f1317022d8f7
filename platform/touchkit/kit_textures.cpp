/*
 * Builds a round picture pixel by pixel, choosing colour and alpha by the distance from the centre
 * in units of the radius.
 */
#include "platform/touchkit/kit_textures.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint8_t byteOf(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

TexturePtr makeDiscTexture(int size, const Color& fill, const Color& rim, float rimWidth) {
  size = std::max(size, 2);
  auto texture = std::make_shared<Texture>(size, size, 0u);
  const float half = 0.5f * static_cast<float>(size);
  const float pixel = 1.0f / half;  // one pixel in units of the radius
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Measured at the pixel's middle: for size 4, x = 0 gives (0.5 - 2) / 2 = -0.75.
      float dx = (static_cast<float>(x) + 0.5f - half) / half;
      float dy = (static_cast<float>(y) + 0.5f - half) / half;
      float r = std::sqrt(dx * dx + dy * dy);
      // Alpha fades over the last pixel inside the edge: half a pixel inside gives 0.5, on or
      // beyond the edge 0.
      float coverage = std::clamp((1.0f - r) / pixel, 0.0f, 1.0f);
      Color c = r > 1.0f - rimWidth ? rim : fill;
      texture->setPixel(x, y, byteOf(c.r), byteOf(c.g), byteOf(c.b), byteOf(c.a * coverage));
    }
  }
  return texture;
}

}  // namespace engine
