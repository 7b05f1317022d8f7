/*
 * Stores pictures as RGBA bytes, makes repeatable noise to paint them with, and encodes them as
 * PNG in memory or to a file. The noise is layered: an integer hash gives each lattice point a
 * value, tileNoise() blends the four points around a position, and tileFbm() sums several such
 * layers. Finished catalogue textures are kept for the whole run, so the texture files and the
 * models share one copy.
 */
#include "tools/assetgen/image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {
namespace {

std::uint32_t mix(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

float lattice(int x, int y, int px, int py, std::uint32_t seed) {
  // In C++ the remainder keeps the sign of x, so the period is added and taken again: with px = 4,
  // x = -1 gives -1, then 3, the last cell.
  x = ((x % px) + px) % px;
  y = ((y % py) + py) % py;
  return hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed);
}

// Flat at 0 and 1, so the noise shows no creases along cell borders; 0.25 becomes about 0.156.
float smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Colour and alpha are clamped, but x and y are not checked and must lie inside the picture.
void Image::set(int x, int y, Rgb c, float alpha) {
  std::uint8_t* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
  for (int k = 0; k < 3; ++k) {
    p[k] = static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
  }
  p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

Rgb Image::get(int x, int y) const {
  const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
  return Rgb(p[0], p[1], p[2]) / 255.0f;
}

float hash01(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
  // Dropping 8 bits leaves 24, which a float holds exactly, so the result never rounds up to 1.
  return static_cast<float>(mix(a * 0x9E3779B1u ^ mix(b + 0x632BE5ABu) ^ mix(seed)) >> 8) /
         16777216.0f;
}

float tileNoise(float x, float y, int px, int py, std::uint32_t seed) {
  int x0 = static_cast<int>(std::floor(x));
  int y0 = static_cast<int>(std::floor(y));
  float fx = smooth(x - static_cast<float>(x0));
  float fy = smooth(y - static_cast<float>(y0));
  float a = lattice(x0, y0, px, py, seed), b = lattice(x0 + 1, y0, px, py, seed);
  float c = lattice(x0, y0 + 1, px, py, seed), d = lattice(x0 + 1, y0 + 1, px, py, seed);
  return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fy);
}

float tileFbm(float x, float y, int px, int py, int octaves, std::uint32_t seed) {
  float sum = 0, amplitude = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * tileNoise(x, y, px, py, seed + static_cast<std::uint32_t>(o) * 101u);
    norm += amplitude;
    x *= 2;
    y *= 2;
    // The period doubles with the coordinates, so every octave still tiles over the same picture.
    px *= 2;
    py *= 2;
    amplitude *= 0.5f;
  }
  // Brings the sum back to the range of one layer: three octaves add up to 0.875. At least one
  // octave is needed.
  return sum / norm;
}

std::vector<std::uint8_t> encodePng(const Image& image) {
  std::vector<std::uint8_t> out;
  stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                         image.width * 4);
  return out;
}

bool writePng(const Image& image, const std::string& path) {
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4) != 0;
}

const Image& textureNamed(const std::string& name) {
  // References into a std::map survive later insertions, so returned pictures stay valid.
  static std::map<std::string, Image> made;
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  for (const TextureRecipe& r : textureCatalogue()) {
    if (r.name == name) return made.emplace(name, r.make()).first->second;
  }
  static const Image missing(1, 1);
  return missing;
}

}  // namespace assetgen
