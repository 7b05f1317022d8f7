/*
 * Holds pictures as four bytes per pixel or, in size-only storage, as bare dimensions. load()
 * decodes a file and hands the bytes to fromPixels(), which copies them; in size-only storage it
 * reads just the header. The storage mode is global and consulted when a picture is loaded or made
 * from pixels, so switching it leaves existing textures as they are. Drawing into a texture or
 * resizing it raises its version.
 */
#include "platform/render/texture.h"

#include <stb/stb_image.h>

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

namespace {
// The colour is packed with red in the top byte and alpha in the lowest: 0xFF8000C0 writes 255,
// 128, 0, 192.
void fill(std::vector<std::uint8_t>& pixels, std::uint32_t rgba) {
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
    pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
    pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
    pixels[i + 3] = static_cast<std::uint8_t>(rgba);
  }
}
}  // namespace

Texture::Texture(int width, int height, std::uint32_t fillRgba)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4) {
  fill(pixels_, fillRgba);
}

void Texture::setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                       std::uint8_t a) {
  // Points outside the picture are ignored, and so is every point of a size-only texture, whose
  // pixel buffer is empty.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
  std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  pixels_[i] = r;
  pixels_[i + 1] = g;
  pixels_[i + 2] = b;
  pixels_[i + 3] = a;
  ++version_;
}

void Texture::resize(int width, int height, std::uint32_t fillRgba) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  // The old picture is discarded, not scaled or cropped. A size-only texture gains a real pixel
  // buffer here.
  pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
  fill(pixels_, fillRgba);
  ++version_;
}

namespace {
// A static inside a function is built on first use, so the mode is ready even for code that runs
// during static initialisation.
TextureStorage& storageMode() {
  static TextureStorage mode = TextureStorage::Pixels;
  return mode;
}
}  // namespace

void Texture::setStorage(TextureStorage storage) {
  storageMode() = storage;
}
TextureStorage Texture::storage() {
  return storageMode();
}

// Leaves pixels_ empty, which is how setPixel() recognises a texture without a picture.
Texture::Texture(int width, int height, SizeOnlyTag)
    : width_(std::max(1, width)), height_(std::max(1, height)) {}

void Texture::apply(const TextureOptions& options) {
  mipmaps = options.mipmaps;
  repeat = options.repeat;
  filterLinear = options.filterLinear;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, const std::uint8_t* rgba,
                                             const TextureOptions& options) {
  if (width < 1 || height < 1 || !rgba) {
    logError(str("Texture of ", width, " x ", height, " pixels not made: no picture"));
    return nullptr;
  }
  std::shared_ptr<Texture> texture;
  if (storage() == TextureStorage::SizeOnly) {
    texture.reset(new Texture(width, height, SizeOnlyTag{}));
  } else {
    texture = std::make_shared<Texture>(width, height);
    // The sizes were checked to be at least 1, so the constructor's clamping changed nothing and
    // the buffer is exactly as long as the copy.
    std::copy_n(rgba, static_cast<std::size_t>(width) * height * 4, texture->pixels_.begin());
  }
  texture->apply(options);
  return texture;
}

std::shared_ptr<Texture> Texture::load(const std::string& path, const TextureOptions& options) {
  int w = 0, h = 0, channels = 0;
  if (storage() == TextureStorage::SizeOnly) {
    // The header is enough for the size; no pixels are decoded.
    if (!stbi_info(path.c_str(), &w, &h, &channels)) {
      logError(str("Texture '", path, "' couldn't be read: ", stbi_failure_reason()));
      return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture(w, h, SizeOnlyTag{}));
    texture->apply(options);
    texture->name = path;
    return texture;
  }
  // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count and
  // isn't used.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    logError(str("Texture '", path, "' couldn't be read: ", stbi_failure_reason()));
    return nullptr;
  }
  std::shared_ptr<Texture> texture = fromPixels(w, h, data, options);
  // fromPixels() has made its own copy by now, so the decoded data is freed whether or not a
  // texture came back.
  stbi_image_free(data);
  if (texture) texture->name = path;
  return texture;
}

std::shared_ptr<Texture> Texture::white() {
  // One texture is shared by all callers, so drawing into it would show everywhere it is used.
  static std::shared_ptr<Texture> texture = std::make_shared<Texture>(1, 1, 0xFFFFFFFFu);
  return texture;
}

}  // namespace engine
