// Screen-space quads (GUI boxes, pictures, glyphs) drawn over the 3D frame in submission order.
#pragma once

#include <vector>

#include "platform/core/mathf.h"
#include "platform/render/texture.h"

namespace engine {

// A rectangle in pixels from the top left of the window.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(const Vec2& p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
};

struct Quad2D {
  Vec2 corners[4];  // screen pixels: top-left, top-right, bottom-right, bottom-left
  Vec2 uv[4];       // texture coordinates, (0,0) the top left of the picture
  Color color{1, 1, 1, 1};
  TexturePtr texture;  // null: plain colour

  // Texture coordinates of an upright rectangle of the picture, in corner order.
  void setUv(const Rect& r) {
    uv[0] = {r.x, r.y};
    uv[1] = {r.xMax(), r.y};
    uv[2] = {r.xMax(), r.yMax()};
    uv[3] = {r.x, r.yMax()};
  }
};

class DrawList2D {
 public:
  void add(const Quad2D& quad) { quads_.push_back(quad); }
  // An axis-aligned quad; uv covers the whole picture unless given.
  void addRect(const Rect& screen, const Color& color, TexturePtr texture = nullptr,
               const Rect& uv = {0, 0, 1, 1});
  void clear() { quads_.clear(); }
  const std::vector<Quad2D>& quads() const { return quads_; }
  bool empty() const { return quads_.empty(); }

 private:
  std::vector<Quad2D> quads_;
};

}  // namespace engine
