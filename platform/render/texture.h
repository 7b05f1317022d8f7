// An RGBA8 picture in memory that the renderer uploads (with its mipmaps) when its version changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// How a picture from a file or from pixels is sampled: the defaults suit surface textures.
struct TextureOptions {
  bool mipmaps = true;  // a full mip chain, sampled trilinearly
  bool repeat = true;   // wraps outside 0..1, so material tiling repeats the picture
  bool filterLinear = true;
};

// What a picture made from a file or from pixels keeps in memory.
enum class TextureStorage {
  Pixels,    // the pixels, for a renderer that uploads them
  SizeOnly,  // width and height only: the headless backend, which draws nothing
};

class Texture {
 public:
  // A picture of one colour (0xRRGGBBAA); it always keeps its pixels.
  Texture(int width, int height, std::uint32_t fillRgba = 0xFFFFFFFFu);

  int width() const { return width_; }
  int height() const { return height_; }
  // Row-major from the top row, 4 bytes per pixel (r, g, b, a); empty when made size-only.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::vector<std::uint8_t>& editPixels() {
    ++version_;
    return pixels_;
  }
  bool hasPixels() const { return !pixels_.empty(); }
  void setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
  void resize(int width, int height, std::uint32_t fillRgba = 0);
  std::uint64_t version() const { return version_; }

  std::string name;
  bool filterLinear = true;
  bool repeat = false;
  bool mipmaps = false;  // the renderer builds the chain on upload

  // A copy of width * height RGBA8 pixels (rows from the top). Null (and one log line) for a
  // size below 1 or no data.
  static std::shared_ptr<Texture> fromPixels(int width, int height, const std::uint8_t* rgba,
                                             const TextureOptions& options = {});
  // Loads a PNG/JPEG/TGA file; null (and one log line naming the file) when it can't be read.
  static std::shared_ptr<Texture> load(const std::string& path, const TextureOptions& options = {});
  // A 1x1 white picture, for untextured quads.
  static std::shared_ptr<Texture> white();

  // What fromPixels() and load() keep; the headless render module switches to SizeOnly.
  static void setStorage(TextureStorage storage);
  static TextureStorage storage();

 private:
  struct SizeOnlyTag {};
  Texture(int width, int height, SizeOnlyTag);
  void apply(const TextureOptions& options);

  int width_, height_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
