// An RGBA8 picture in memory that the renderer uploads when its version changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
 public:
  Texture(int width, int height, std::uint32_t fillRgba = 0xFFFFFFFFu);

  int width() const { return width_; }
  int height() const { return height_; }
  // Row-major from the top row, 4 bytes per pixel (r, g, b, a).
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::vector<std::uint8_t>& editPixels() {
    ++version_;
    return pixels_;
  }
  void setPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
  void resize(int width, int height, std::uint32_t fillRgba = 0);
  std::uint64_t version() const { return version_; }

  std::string name;
  bool filterLinear = true;
  bool repeat = false;

  // Loads a PNG/JPEG/TGA file; null (and one log line) when it can't be read.
  static std::shared_ptr<Texture> load(const std::string& path);
  // A 1x1 white picture, for untextured quads.
  static std::shared_ptr<Texture> white();

 private:
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
