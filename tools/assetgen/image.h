// Pictures for the generated art: RGBA8 images, tileable noise, and PNG output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace assetgen {

using Rgb = glm::vec3;  // 0..1 display colour

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top

  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w * h * 4), 255) {}
  void set(int x, int y, Rgb c, float alpha = 1.0f);
  Rgb get(int x, int y) const;
};

// Value noise on a lattice that wraps every `px` cells across and `py` down, so a picture of
// whole periods tiles.
float tileNoise(float x, float y, int px, int py, std::uint32_t seed);
// Octaves of tileNoise, each twice the frequency and half the amplitude; about 0..1.
float tileFbm(float x, float y, int px, int py, int octaves, std::uint32_t seed);
// A whole-number hash in 0..1, for per-brick or per-plank variation.
float hash01(std::uint32_t a, std::uint32_t b = 0, std::uint32_t seed = 0);

std::vector<std::uint8_t> encodePng(const Image& image);
bool writePng(const Image& image, const std::string& path);

// A named seamless texture the generator writes as textures/<name>.png.
struct TextureRecipe {
  std::string name;
  Image (*make)();
};
const std::vector<TextureRecipe>& textureCatalogue();
// The same pictures, made once, for the models that wear them.
const Image& textureNamed(const std::string& name);

}  // namespace assetgen
