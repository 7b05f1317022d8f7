#include "platform/assets/texture_cache.h"

#include <map>
#include <string>

#include "platform/assets/asset_folders.h"

namespace engine {
namespace {

std::map<std::string, TexturePtr, std::less<>>& cache() {
  static std::map<std::string, TexturePtr, std::less<>> textures;
  return textures;
}

}  // namespace

TexturePtr placeholderTexture() {
  // Made afresh each time: the texture storage (pixels or size only) may have changed since.
  std::uint8_t pixels[8 * 8 * 4];
  for (int i = 0; i < 64; ++i) {
    bool on = ((i % 8) / 2 + (i / 8) / 2) % 2 == 0;
    std::uint8_t* p = pixels + i * 4;
    p[0] = p[2] = on ? 255 : 0;
    p[1] = 0;
    p[3] = 255;
  }
  TextureOptions options;
  options.mipmaps = false;
  options.filterLinear = false;
  TexturePtr t = Texture::fromPixels(8, 8, pixels, options);
  t->name = "Placeholder";
  return t;
}

TexturePtr loadTexture(std::string_view file) {
  std::string path = findAssetFile(file);
  if (auto it = cache().find(path); it != cache().end()) return it->second;
  // Texture::load logs the one line that names a file it cannot read.
  TexturePtr t = Texture::load(path);
  if (!t) t = placeholderTexture();
  return cache().emplace(std::move(path), std::move(t)).first->second;
}

void clearTextureCache() {
  cache().clear();
}

}  // namespace engine
