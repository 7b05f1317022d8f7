// The seamless surface pictures: ground, concrete, brick, wood, metal, camouflage, water.
// Each is built from noise whose lattice wraps at the picture's edge, so it tiles.
#include <cmath>

#include "tools/assetgen/image.h"

namespace assetgen {
namespace {

constexpr int kSize = 256;
constexpr float kTau = 6.2831853f;

// Runs `shade(u, v)` (u, v in 0..1) for every pixel.
template <class F>
Image paint(F shade, int size = kSize) {
  Image img(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(size);
      float v = static_cast<float>(y) / static_cast<float>(size);
      img.set(x, y, shade(u, v));
    }
  }
  return img;
}

// fbm over the picture with `cells` lattice cells across it.
float fbm(float u, float v, int cells, int octaves, std::uint32_t seed) {
  return tileFbm(u * static_cast<float>(cells), v * static_cast<float>(cells), cells, cells,
                 octaves, seed);
}

Image grass() {
  return paint([](float u, float v) {
    float patches = fbm(u, v, 4, 4, 11);
    float blades = fbm(u, v, 64, 2, 12);
    float tone = fbm(u, v, 16, 3, 13);
    Rgb green = glm::mix(Rgb(0.20f, 0.34f, 0.12f), Rgb(0.36f, 0.50f, 0.20f), tone);
    green *= 0.80f + 0.40f * blades;
    Rgb dirt = glm::mix(Rgb(0.36f, 0.28f, 0.18f), Rgb(0.48f, 0.39f, 0.26f), blades);
    float bare = glm::smoothstep(0.36f, 0.30f, patches);
    return glm::mix(green, dirt, bare);
  });
}

Image dirt() {
  return paint([](float u, float v) {
    float base = fbm(u, v, 8, 5, 21);
    float grit = fbm(u, v, 128, 1, 22);
    Rgb c = glm::mix(Rgb(0.30f, 0.23f, 0.15f), Rgb(0.52f, 0.42f, 0.29f), base);
    float pebble = glm::smoothstep(0.78f, 0.84f, fbm(u, v, 48, 2, 23));
    c = glm::mix(c, Rgb(0.58f, 0.55f, 0.50f) * (0.8f + 0.3f * grit), pebble);
    return c * (0.88f + 0.24f * grit);
  });
}

Image concrete() {
  return paint([](float u, float v) {
    float base = fbm(u, v, 8, 5, 31);
    float fine = fbm(u, v, 128, 1, 32);
    float stain = glm::smoothstep(0.62f, 0.75f, fbm(u, v, 4, 3, 33));
    float g = 0.50f + 0.14f * (base - 0.5f) + 0.08f * (fine - 0.5f) - 0.10f * stain;
    // Fine dark lines where two noise fields cross: hairline cracks.
    float crack = std::abs(fbm(u, v, 6, 4, 34) - 0.5f);
    g -= 0.18f * glm::smoothstep(0.012f, 0.0f, crack);
    return Rgb(g, g * 0.99f, g * 0.96f);
  });
}

Image brick() {
  return paint([](float u, float v) {
    constexpr int rows = 8, columns = 4;
    float ry = v * rows;
    int row = static_cast<int>(ry);
    float rx = u * columns + (row % 2 ? 0.5f : 0.0f);
    int column = static_cast<int>(std::floor(rx)) % columns;
    float fx = rx - std::floor(rx), fy = ry - static_cast<float>(row);
    float mortarX = 0.035f, mortarY = 0.07f;
    bool mortar = fx < mortarX || fx > 1 - mortarX || fy < mortarY || fy > 1 - mortarY;
    float grit = fbm(u, v, 64, 2, 41);
    if (mortar) return Rgb(0.62f, 0.60f, 0.55f) * (0.85f + 0.25f * grit);
    float tone = hash01(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row), 42);
    Rgb c = glm::mix(Rgb(0.50f, 0.20f, 0.13f), Rgb(0.68f, 0.33f, 0.22f), tone);
    float soot = fbm(u, v, 8, 3, 43);
    return c * (0.80f + 0.30f * grit) * (0.85f + 0.25f * soot);
  });
}

Image wood() {
  return paint([](float u, float v) {
    constexpr int planks = 4;
    int plank = static_cast<int>(u * planks);
    float fx = u * planks - static_cast<float>(plank);
    float warp = fbm(u, v, 4, 3, 51);
    // Grain: rings stretched along v, bent by the warp; whole cycles across each plank.
    float rings =
        0.5f + 0.5f * std::sin((fx * 6.0f + warp * 3.0f) * kTau + static_cast<float>(plank) * 1.7f);
    float fibre = tileFbm(u * 64, v * 8, 64, 8, 2, 52);
    float tone = hash01(static_cast<std::uint32_t>(plank), 0, 53);
    Rgb c = glm::mix(Rgb(0.42f, 0.27f, 0.14f), Rgb(0.60f, 0.43f, 0.25f), tone);
    c *= 0.78f + 0.22f * rings + 0.12f * (fibre - 0.5f);
    float seam = glm::smoothstep(0.03f, 0.0f, std::min(fx, 1 - fx));
    return glm::mix(c, Rgb(0.16f, 0.10f, 0.06f), seam);
  });
}

Image metal() {
  return paint([](float u, float v) {
    // Brushed along u: noise much finer across the strokes than along them.
    float brushed = tileFbm(u * 4, v * 128, 4, 128, 2, 61);
    float blotch = fbm(u, v, 4, 4, 62);
    float rust = glm::smoothstep(0.68f, 0.80f, fbm(u, v, 8, 4, 63));
    Rgb steel = Rgb(0.55f, 0.57f, 0.60f) * (0.82f + 0.22f * brushed + 0.10f * (blotch - 0.5f));
    return glm::mix(steel, Rgb(0.45f, 0.25f, 0.12f) * (0.8f + 0.4f * brushed), rust * 0.8f);
  });
}

Image camouflage() {
  return paint([](float u, float v) {
    // Woodland pattern: blobs of three colours over khaki, each from its own noise field.
    Rgb c(0.55f, 0.50f, 0.36f);
    if (fbm(u, v, 4, 4, 71) > 0.52f) c = Rgb(0.27f, 0.33f, 0.18f);
    if (fbm(u, v, 4, 4, 72) > 0.58f) c = Rgb(0.36f, 0.26f, 0.16f);
    if (fbm(u, v, 6, 4, 73) > 0.64f) c = Rgb(0.10f, 0.10f, 0.08f);
    float weave = fbm(u, v, 128, 1, 74);
    return c * (0.90f + 0.16f * weave);
  });
}

Image water() {
  return paint([](float u, float v) {
    float deep = fbm(u, v, 4, 4, 81);
    // Ridged noise: bright thin lines like light caught on ripples.
    float ridge = 1.0f - std::abs(fbm(u, v, 8, 3, 82) * 2.0f - 1.0f);
    Rgb c = glm::mix(Rgb(0.06f, 0.20f, 0.28f), Rgb(0.10f, 0.34f, 0.40f), deep);
    return c + Rgb(0.35f, 0.45f, 0.45f) * std::pow(ridge, 8.0f);
  });
}

}  // namespace

const std::vector<TextureRecipe>& textureCatalogue() {
  static const std::vector<TextureRecipe> all = {
      {"brick", brick}, {"camouflage", camouflage}, {"concrete", concrete}, {"dirt", dirt},
      {"grass", grass}, {"metal", metal},           {"water", water},       {"wood", wood},
  };
  return all;
}

}  // namespace assetgen
