/*
 * Supplies the age-rating picture for a resource path. loadAgeSprite checks the path, tries a PNG
 * among the assets and otherwise has drawBadge paint one from filled rectangles and a small glyph
 * table. ageSpritePath builds paths from the same prefix that loadAgeSprite tests for.
 */
#include "sdk/age_sprites.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/assets.h"

namespace sdk {
namespace {

constexpr std::string_view kPrefix = "AgeSprite/age_";

// 3 x 5 glyphs, one row a number, the top bit the left column.
constexpr std::array<std::array<std::uint8_t, 5>, 11> kGlyphs{{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 7, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 1, 1},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
    {0, 2, 7, 2, 0},  // +
}};

struct Rgb {
  std::uint8_t r, g, b;
};

// The colours the ratings are printed in: green 8+, blue 12+, yellow 16+.
Rgb ratingColour(int age) {
  if (age == 8) return {46, 160, 67};
  if (age == 12) return {32, 112, 196};
  return {230, 170, 30};
}

void fillRect(engine::Texture& t, int x0, int y0, int w, int h, Rgb c) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) t.setPixel(x, y, c.r, c.g, c.b, 255);
  }
}

void drawGlyph(engine::Texture& t, int glyph, int x0, int y0, int cell) {
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 3; ++col) {
      // 4 >> col tests the bits 4, 2 and 1 from left to right: row value 5 fills the left and
      // right cells and leaves the middle one open.
      if (kGlyphs[glyph][row] & (4 >> col)) {
        fillRect(t, x0 + col * cell, y0 + row * cell, cell, cell, {255, 255, 255});
      }
    }
  }
}

engine::TexturePtr drawBadge(int age) {
  const Rgb colour = ratingColour(age);
  auto texture = std::make_shared<engine::Texture>(kAgeSpriteWidth, kAgeSpriteHeight, 0);
  fillRect(*texture, 0, 0, kAgeSpriteWidth, kAgeSpriteHeight, colour);
  fillRect(*texture, 6, 6, kAgeSpriteWidth - 12, kAgeSpriteHeight - 12, {255, 255, 255});
  // The three nested fills leave a white frame 4 pixels thick, 6 pixels in from the edge; their
  // order matters because each paints over the one before.
  fillRect(*texture, 10, 10, kAgeSpriteWidth - 20, kAgeSpriteHeight - 20, colour);
  std::vector<int> glyphs;
  for (char c : std::to_string(age)) glyphs.push_back(c - '0');
  glyphs.push_back(10);
  const int cell = 9;
  // Each glyph takes 3 cells plus 1 of gap, and the last gap is taken off: "16+" is 3 * 4 * 9 - 9
  // = 99 wide, so x starts at 13.
  const int width = static_cast<int>(glyphs.size()) * 4 * cell - cell;
  int x = (kAgeSpriteWidth - width) / 2;
  for (int g : glyphs) {
    drawGlyph(*texture, g, x, 40, cell);
    x += 4 * cell;
  }
  fillRect(*texture, 24, 120, kAgeSpriteWidth - 48, 8, {255, 255, 255});
  texture->name = std::string(kPrefix) + std::to_string(age);
  return texture;
}

}  // namespace

std::string ageSpritePath(int age) {
  return std::string(kPrefix) + std::to_string(age);
}

engine::TexturePtr loadAgeSprite(const std::string& resourcePath) {
  if (resourcePath.rfind(kPrefix, 0) != 0) return nullptr;
  const std::string number = resourcePath.substr(kPrefix.size());
  // The texts must match exactly, so "08" is refused before it reaches the file path or stoi.
  if (number != "8" && number != "12" && number != "16") return nullptr;
  std::error_code ec;
  const std::string file = engine::assetPath(resourcePath + ".png");
  if (std::filesystem::is_regular_file(file, ec)) {
    // A PNG that is there but fails to load falls through to the drawn badge.
    if (engine::TexturePtr t = engine::Texture::load(file)) return t;
  }
  return drawBadge(std::stoi(number));
}

}  // namespace sdk
