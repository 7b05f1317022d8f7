/*
 * Paints the menu's pictures in code instead of loading image files. Each public function
 * describes its picture in a text key and asks cached for it; on a miss a Raster is painted layer
 * by layer and turned into a sprite, which stays in the static cache. Shapes are distance
 * functions that combine by simple arithmetic: min joins two, max keeps their overlap, and max
 * with a negated distance cuts one out of the other. Later layers cover earlier ones, so the order
 * of the paint calls is part of each picture.
 */
#include "scenes/menu_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/text_format.h"
#include "platform/render/texture.h"

using engine::Color;
using engine::SpritePtr;
using engine::Vec2;

namespace scenes::menu_art {
namespace {

// A picture being painted: straight-alpha colours, shapes given as signed distances in pixels
// (negative inside), edges smoothed over one pixel.
class Raster {
 public:
  using Field = std::function<float(Vec2)>;

  // Starts fully transparent, so whatever no shape covers stays see-through in the sprite.
  Raster(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), Color{0, 0, 0, 0}) {}

  int width() const { return w_; }
  int height() const { return h_; }

  // Blends a shape over the picture, sampling at pixel centres. Coverage is 0.5 minus the
  // distance, held to 0..1: a distance of -0.5 or less gives full cover, 0 gives half, 0.25 gives
  // a quarter, and 0.5 or more gives none. The colour function runs just for pixels that are
  // touched.
  void paint(const Field& shape, const std::function<Color(Vec2)>& colour) {
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        const Vec2 p{x + 0.5f, y + 0.5f};
        const float cover = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
        if (cover > 0) over(at(x, y), colour(p), cover);
      }
    }
  }
  // The lambda may hold the colour by reference because painting is finished before this returns.
  void paint(const Field& shape, const Color& colour) {
    paint(shape, [&](Vec2) { return colour; });
  }

  // Converts to four bytes per pixel in the order red, green, blue, alpha, rounding to nearest:
  // 0.55 becomes 140. Values are clamped first, as a number outside 0..1 would not fit a byte.
  // Returns null if the texture cannot be made.
  SpritePtr sprite(const std::string& name) const {
    std::vector<std::uint8_t> bytes(px_.size() * 4);
    for (std::size_t i = 0; i < px_.size(); ++i) {
      const Color& c = px_[i];
      const float rgba[4] = {c.r, c.g, c.b, c.a};
      for (int k = 0; k < 4; ++k) {
        bytes[i * 4 + k] =
            static_cast<std::uint8_t>(std::lround(std::clamp(rgba[k], 0.0f, 1.0f) * 255));
      }
    }
    engine::TextureOptions options;
    // Without repeat, filtering at an edge does not pull in colour from the opposite side.
    options.repeat = false;
    engine::TexturePtr texture = engine::Texture::fromPixels(w_, h_, bytes.data(), options);
    if (!texture) return nullptr;
    texture->name = name;
    return engine::Sprite::create(texture);
  }

 private:
  // Rows lie one after another: in a picture 128 wide, (3, 2) is element 259. There is no bounds
  // check; paint stays within the size.
  Color& at(int x, int y) { return px_[static_cast<std::size_t>(y * w_ + x)]; }

  // Source-over blending for straight alpha. The colour sum is weighted by alpha and must be
  // divided by the resulting alpha, or half-covered edges would turn dark. With src alpha 1, cover
  // 0.5 and dst alpha 0.5, outA is 0.75 and the result is two thirds new colour, one third old.
  static void over(Color& dst, const Color& src, float cover) {
    const float a = src.a * cover;
    const float outA = a + dst.a * (1 - a);
    // Nothing visible on either side; returning here also avoids dividing by zero.
    if (outA <= 0) return;
    auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
    dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), outA};
  }

  int w_, h_;
  std::vector<Color> px_;
};

// Signed distances.
float circle(Vec2 p, Vec2 c, float r) {
  return glm::length(p - c) - r;
}
float ring(Vec2 p, Vec2 c, float r, float thickness) {
  // Measured from the middle of the line: radius 44 with thickness 7 covers 40.5 to 47.5.
  return std::abs(glm::length(p - c) - r) - thickness * 0.5f;
}
float box(Vec2 p, Vec2 c, Vec2 half, float radius) {
  // half is the full half-size, rounding included. The box is shrunk by the radius and the
  // distance then reduced by it, which rounds the corners. With half {10, 15} and radius 3, the
  // point (10, 0) from the centre gives q = (3, -12), length 3, minus 3 = 0, exactly on the edge.
  const Vec2 q = glm::abs(p - c) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float segment(Vec2 p, Vec2 a, Vec2 b, float thickness) {
  const Vec2 pa = p - a, ba = b - a;
  // h is the nearest point's place along the line, 0 at a and 1 at b. Clamping it gives round
  // ends. The two ends must differ, or this divides zero by zero.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - thickness * 0.5f;
}
// A convex polygon with its corners in clockwise order on screen (y down).
float convex(Vec2 p, const std::vector<Vec2>& corners) {
  // The largest distance to an edge line decides, so a point is inside when it is behind every
  // edge. Counter-clockwise corners would turn the outward directions inward. Past a corner the
  // result is less than the true distance.
  float d = -1e9f;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    const Vec2 edge = glm::normalize(b - a);
    const Vec2 outward{edge.y, -edge.x};
    d = std::max(d, glm::dot(p - a, outward));
  }
  return d;
}
// A five-pointed star pointing up, of outer radius r.
float star(Vec2 p, Vec2 c, float r, float inner) {
  // Unit normals of the fold lines, built from the cosine and sine of 36 degrees. Folding across
  // them maps the five points of the star onto one, so a single edge is left to measure.
  const Vec2 k1{0.809016994f, -0.587785252f};
  const Vec2 k2{-k1.x, k1.y};
  // Flips y so that up is positive, and folds the left half onto the right.
  Vec2 q{std::abs(p.x - c.x), c.y - p.y};
  // The max with zero reflects points on the far side of the line and leaves the others where they
  // are.
  q -= 2.0f * std::max(glm::dot(k1, q), 0.0f) * k1;
  q -= 2.0f * std::max(glm::dot(k2, q), 0.0f) * k2;
  q.x = std::abs(q.x);
  q.y -= r;
  // Direction from the tip, now at the origin, to the notch beside it, for a star of radius 1. h
  // then runs to r to give it its real length. With r = 54 and inner = 0.45 the notches lie 24.3
  // from the centre.
  const Vec2 ba = inner * Vec2(-k1.y, k1.x) - Vec2(0, 1);
  const float h = std::clamp(glm::dot(q, ba) / glm::dot(ba, ba), 0.0f, r);
  const float s = q.y * ba.x - q.x * ba.y;
  // The sign comes from the side of the edge: the star's centre gives a negative s and so counts
  // as inside.
  return glm::length(q - ba * h) * (s > 0 ? 1.0f : -1.0f);
}

// Clamping t lets gradients run past their ends. The coin's (p.y - 10) / 100 reaches 1.08 at its
// lower rim and simply stays at the second colour.
Color lerp(const Color& a, const Color& b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Being local to the function, the map is created on first use, independent of static setup in
// other files.
std::map<std::string, SpritePtr>& cache() {
  static std::map<std::string, SpritePtr> sprites;
  return sprites;
}

template <class Make>
SpritePtr cached(const std::string& key, Make make) {
  // Runs make on a miss and stores its result, even a null one. Makers may capture by reference
  // because they run inside this call and are not kept.
  auto it = cache().find(key);
  if (it != cache().end()) return it->second;
  SpritePtr s = make();
  cache()[key] = s;
  return s;
}

const Color kWhite{1, 1, 1, 1};
const Color kGrey{0.55f, 0.57f, 0.6f, 1};
const Color kOff{0.9f, 0.25f, 0.2f, 1};
const Color kGold{0.98f, 0.78f, 0.2f, 1};
const Color kGoldDark{0.7f, 0.45f, 0.05f, 1};

// Two strokes on one line: the dark one is 12 wide, the red one 7, leaving a dark rim of 2.5 on
// each side. Call it after the symbol it crosses out.
void slash(Raster& r) {
  r.paint(
      [](Vec2 p) {
        return segment(p, {26, 26}, {102, 102}, 12);
      },
      Color{0.12f, 0.12f, 0.14f, 1});
  r.paint([](Vec2 p) { return segment(p, {26, 26}, {102, 102}, 7); }, kOff);
}

// Two heads, two stems and a beam. The stems stand 11 right of the head centres, inside the radius
// of 14, so the parts join without a gap.
void musicNote(Raster& r, const Color& c) {
  r.paint([](Vec2 p) { return std::min(circle(p, {42, 92}, 14), circle(p, {88, 82}, 14)); }, c);
  r.paint(
      [](Vec2 p) {
        return std::min({segment(p, {53, 92}, {53, 34}, 8), segment(p, {99, 82}, {99, 24}, 8),
                         segment(p, {53, 34}, {99, 24}, 12)});
      },
      c);
}

void speaker(Raster& r, const Color& c, bool waves) {
  r.paint(
      [](Vec2 p) {
        return std::min(box(p, {34, 64}, {10, 15}, 3),
                        convex(p, {{42, 49}, {68, 28}, {68, 100}, {42, 79}}));
      },
      c);
  if (!waves) return;
  r.paint(
      [](Vec2 p) {
        const float arcs = std::min(ring(p, {66, 64}, 20, 7), ring(p, {66, 64}, 36, 7));
        // 80 - x is positive left of x = 80, and max then removes that part of the rings.
        return std::max(arcs, 80.0f - p.x);  // the right-hand side only
      },
      c);
}

void radar(Raster& r, const Color& c, const Color& blip) {
  r.paint([](Vec2 p) { return ring(p, {64, 64}, 44, 7); }, c);
  r.paint([](Vec2 p) { return ring(p, {64, 64}, 24, 4); }, c);
  r.paint(
      [](Vec2 p) {
        return std::min(segment(p, {64, 24}, {64, 104}, 3), segment(p, {24, 64}, {104, 64}, 3));
      },
      c);
  r.paint([](Vec2 p) { return std::min(circle(p, {82, 46}, 7), circle(p, {48, 82}, 6)); }, blip);
}

// The first lit bars are green and the rest grey. They share a foot at y = 100, so a bar's centre
// is 100 minus half its height: for 28 that is 86, spanning 72 to 100.
void bars(Raster& r, int lit) {
  const float heights[3] = {28, 48, 68};
  for (int i = 0; i < 3; ++i) {
    const float x = 36.0f + i * 28.0f, h = heights[i];
    r.paint(
        [=](Vec2 p) {
          return box(p, {x, 100 - h * 0.5f}, {10, h * 0.5f}, 3);
        },
        i < lit ? Color{0.3f, 0.9f, 0.45f, 1} : Color{0.4f, 0.42f, 0.45f, 1});
  }
}

// Coordinates assume the 128 by 128 raster made in icon, with y pointing down. There is no default
// case, so a kind without one leaves the picture transparent.
void paintIcon(Raster& r, Icon kind) {
  switch (kind) {
    case Icon::Coin:
      r.paint(
          [](Vec2 p) {
            return circle(p, {64, 64}, 54);
          },
          [](Vec2 p) {
            return lerp(Color{1, 0.9f, 0.45f, 1}, kGold, (p.y - 10) / 100);
          });
      r.paint([](Vec2 p) { return ring(p, {64, 64}, 42, 5); }, kGoldDark);
      r.paint(
          [](Vec2 p) {
            return std::min({segment(p, {48, 38}, {64, 62}, 8), segment(p, {80, 38}, {64, 62}, 8),
                             segment(p, {64, 62}, {64, 92}, 8), segment(p, {50, 68}, {78, 68}, 7),
                             segment(p, {50, 80}, {78, 80}, 7)});
          },
          kGoldDark);
      return;
    case Icon::Target: {
      const Color red{0.95f, 0.3f, 0.25f, 1};
      r.paint([](Vec2 p) { return ring(p, {64, 64}, 38, 9); }, red);
      r.paint([](Vec2 p) { return circle(p, {64, 64}, 9); }, red);
      r.paint(
          [](Vec2 p) {
            return std::min({segment(p, {64, 8}, {64, 36}, 7), segment(p, {64, 92}, {64, 120}, 7),
                             segment(p, {8, 64}, {36, 64}, 7), segment(p, {92, 64}, {120, 64}, 7)});
          },
          red);
      return;
    }
    case Icon::MusicOn:
      musicNote(r, kWhite);
      return;
    case Icon::MusicOff:
      musicNote(r, kGrey);
      slash(r);
      return;
    case Icon::SoundOn:
      speaker(r, kWhite, true);
      return;
    case Icon::SoundOff:
      speaker(r, kGrey, false);
      r.paint(
          [](Vec2 p) {
            return std::min(segment(p, {80, 50}, {106, 78}, 8), segment(p, {106, 50}, {80, 78}, 8));
          },
          kOff);
      return;
    case Icon::MapOn:
      radar(r, kWhite, Color{0.95f, 0.3f, 0.25f, 1});
      return;
    case Icon::MapOff:
      radar(r, kGrey, kGrey);
      slash(r);
      return;
    case Icon::QualityHigh:
      bars(r, 3);
      return;
    case Icon::QualityLow:
      bars(r, 1);
      return;
    case Icon::Lock:
      r.paint(
          [](Vec2 p) {
            // Keeps the ring above y = 60 as the shackle's arch. The straight legs at 64 - 22 and
            // 64 + 22 carry it down to the body, which starts at 58 and is painted afterwards to
            // hide their ends.
            return std::max(ring(p, {64, 56}, 22, 10), p.y - 60.0f);
          },
          Color{0.85f, 0.87f, 0.9f, 1});
      r.paint(
          [](Vec2 p) {
            return std::min(segment(p, {42, 56}, {42, 66}, 10), segment(p, {86, 56}, {86, 66}, 10));
          },
          Color{0.85f, 0.87f, 0.9f, 1});
      r.paint(
          [](Vec2 p) {
            return box(p, {64, 84}, {32, 26}, 8);
          },
          [](Vec2 p) {
            return lerp(Color{1, 0.85f, 0.35f, 1}, kGoldDark, (p.y - 58) / 52);
          });
      r.paint(
          [](Vec2 p) {
            return std::min(circle(p, {64, 78}, 7), segment(p, {64, 80}, {64, 96}, 6));
          },
          Color{0.25f, 0.18f, 0.05f, 1});
      return;
    case Icon::Video:
      r.paint([](Vec2 p) { return box(p, {64, 64}, {46, 34}, 12); }, Color{0.9f, 0.2f, 0.25f, 1});
      // Subtracting 2 pushes the triangle's edges outward by 2 pixels.
      r.paint([](Vec2 p) { return convex(p, {{52, 44}, {84, 64}, {52, 84}}) - 2.0f; }, kWhite);
      return;
    case Icon::Gear:
      r.paint(
          [](Vec2 p) {
            float d = circle(p, {64, 64}, 34);
            for (int i = 0; i < 8; ++i) {
              const float a = static_cast<float>(i) * engine::mathf::kPi / 4;
              const Vec2 dir{std::cos(a), std::sin(a)};
              const Vec2 q = p - Vec2(64, 64);
              // Turns the point into the tooth's own frame, so one upright box serves all eight
              // directions. It reaches from 29 to 51 along the axis and overlaps the disc of
              // radius 34, leaving no seam.
              const Vec2 local{glm::dot(q, dir), glm::dot(q, Vec2(-dir.y, dir.x))};
              d = std::min(d, box(local, {40, 0}, {11, 9}, 3));
            }
            // The hole is cut after the teeth are joined on, so they cannot fill it again.
            return std::max(d, -circle(p, {64, 64}, 14));
          },
          kWhite);
      return;
    case Icon::Star:
      r.paint(
          [](Vec2 p) {
            return star(p, {64, 68}, 54, 0.45f);
          },
          [](Vec2 p) {
            return lerp(Color{1, 0.92f, 0.5f, 1}, kGold, (p.y - 14) / 100);
          });
      return;
    case Icon::Games:
      for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row: 1 is top right, 2 is bottom
        // left.
        const Vec2 c{i % 2 ? 86.0f : 42.0f, i / 2 ? 86.0f : 42.0f};
        const Color colours[4] = {{0.35f, 0.75f, 1, 1},
                                  {1, 0.6f, 0.25f, 1},
                                  {0.4f, 0.9f, 0.5f, 1},
                                  {0.95f, 0.4f, 0.6f, 1}};
        r.paint([=](Vec2 p) { return box(p, c, {18, 18}, 6); }, colours[i]);
      }
      return;
    case Icon::ArrowLeft:
      r.paint(
          [](Vec2 p) {
            return std::min(segment(p, {80, 24}, {40, 64}, 16),
                            segment(p, {40, 64}, {80, 104}, 16));
          },
          kWhite);
      return;
    case Icon::ArrowRight:
      r.paint(
          [](Vec2 p) {
            return std::min(segment(p, {48, 24}, {88, 64}, 16),
                            segment(p, {88, 64}, {48, 104}, 16));
          },
          kWhite);
      return;
    case Icon::Back:
      r.paint(
          [](Vec2 p) {
            return std::min({segment(p, {58, 30}, {26, 64}, 13), segment(p, {26, 64}, {58, 98}, 13),
                             segment(p, {30, 64}, {102, 64}, 13)});
          },
          kWhite);
      return;
    case Icon::Close:
      r.paint(
          [](Vec2 p) {
            return std::min(segment(p, {34, 34}, {94, 94}, 14), segment(p, {94, 34}, {34, 94}, 14));
          },
          kWhite);
      return;
    case Icon::Check:
      r.paint(
          [](Vec2 p) {
            return std::min(segment(p, {28, 66}, {54, 92}, 14),
                            segment(p, {54, 92}, {102, 38}, 14));
          },
          kWhite);
      return;
  }
}

// Rolling hills: a sum of waves around `base`, in rows from the top.
float hills(float x, float base, float height, float phase) {
  // The weights add up to 1, so the line stays within base plus or minus height: 272 to 328 for
  // 300 and 28. Callers subtract p.y, which is negative below the line and so fills everything
  // beneath it.
  return base -
         height * (0.55f * std::sin(x * 0.013f + phase) + 0.3f * std::sin(x * 0.031f + 2 * phase) +
                   0.15f * std::sin(x * 0.077f + 3 * phase));
}

}  // namespace

SpritePtr roundedBox(int w, int h, const Color& top, const Color& bottom, float radius,
                     const Color& border, float borderWidth) {
  // The key has to name every argument that affects the picture. One left out would make two
  // different boxes share the first one painted.
  const std::string key = engine::str("box ", w, "x", h, " ", top.r, top.g, top.b, top.a, " ",
                                      bottom.r, bottom.g, bottom.b, bottom.a, " ", radius, " ",
                                      border.r, border.g, border.b, border.a, " ", borderWidth);
  return cached(key, [&] {
    Raster r(w, h);
    // One pixel less than the canvas on each side leaves room for the smoothed edge.
    const Vec2 c{w * 0.5f, h * 0.5f}, half{w * 0.5f - 1, h * 0.5f - 1};
    r.paint([&](Vec2 p) { return box(p, c, half, radius); },
            [&](Vec2 p) { return lerp(top, bottom, p.y / static_cast<float>(h)); });
    if (borderWidth > 0) {
      r.paint(
          [&](Vec2 p) {
            // The border is the box minus a smaller one. The inner radius shrinks by the same
            // width to keep the band even round the corners, and stops at zero when the border is
            // wider than the radius.
            return std::max(box(p, c, half, radius), -box(p, c, half - Vec2(borderWidth),
                                                          std::max(radius - borderWidth, 0.0f)));
          },
          border);
    }
    return r.sprite("menu box");
  });
}

SpritePtr lockedBox(int w, int h, float radius) {
  return cached(engine::str("locked ", w, "x", h, " ", radius), [&] {
    Raster r(w, h);
    const Vec2 c{w * 0.5f, h * 0.5f}, half{w * 0.5f - 1, h * 0.5f - 1};
    r.paint([&](Vec2 p) { return box(p, c, half, radius); },
            [&](Vec2 p) {
              return lerp(Color{0.3f, 0.31f, 0.33f, 0.95f}, Color{0.2f, 0.21f, 0.23f, 0.95f},
                          p.y / static_cast<float>(h));
            });
    // A small lock at the right end, clear of a centred label.
    const float s = h / 3.6f;
    // The lock scales with the height. For h = 72, s is 20: the point is 20 from the right edge
    // and 22 from the top, the shackle is the upper half of a ring centred at y = 17, and the body
    // spans 19 to 37.
    const Vec2 at{w - s * 1.0f, s * 1.1f};
    const Color metal{0.75f, 0.77f, 0.8f, 1};
    r.paint(
        [&](Vec2 p) {
          return std::max(ring(p, at - Vec2(0, s * 0.25f), s * 0.4f, s * 0.18f),
                          p.y - at.y + s * 0.25f);
        },
        metal);
    r.paint(
        [&](Vec2 p) {
          return box(p, at + Vec2(0, s * 0.3f), {s * 0.6f, s * 0.45f}, s * 0.12f);
        },
        metal);
    return r.sprite("menu locked box");
  });
}

SpritePtr clear() {
  return cached("clear", [] {
    // Nothing is painted, so the sprite is fully transparent; its small size does not matter when
    // stretched.
    Raster r(2, 2);
    return r.sprite("menu clear");
  });
}

SpritePtr icon(Icon kind) {
  return cached(engine::str("icon ", static_cast<int>(kind)), [&] {
    Raster r(128, 128);
    paintIcon(r, kind);
    return r.sprite("menu icon");
  });
}

SpritePtr glowFrame(int w, int h, const Color& color, float radius) {
  const std::string key =
      engine::str("glow ", w, "x", h, " ", color.r, color.g, color.b, color.a, " ", radius);
  return cached(key, [&] {
    Raster r(w, h);
    const Vec2 c{w * 0.5f, h * 0.5f};
    // The frame line lies this far inside the canvas, which leaves room for the glow to fade on
    // its outer side.
    const float glow = 12;
    const Vec2 inner{w * 0.5f - glow, h * 0.5f - glow};
    r.paint([&](Vec2 p) { return std::abs(box(p, c, inner, radius)) - glow; },
            [&](Vec2 p) {
              const float d = std::abs(box(p, c, inner, radius));
              Color out = color;
              // A bell curve of width 5: alpha falls to about 61% at 5 pixels from the line and 6%
              // at 12, where the shape ends, so the cut hardly shows.
              out.a *= std::exp(-(d * d) / (2 * 5.0f * 5.0f));
              return out;
            });
    // A solid line, 2.5 to either side, on top of the soft glow.
    r.paint([&](Vec2 p) { return std::abs(box(p, c, inner, radius)) - 2.5f; }, color);
    return r.sprite("menu glow");
  });
}

SpritePtr backdrop() {
  return cached("backdrop", [] {
    constexpr int kSize = 512;
    Raster r(kSize, kSize);
    const Color zenith{0.04f, 0.06f, 0.16f, 1}, mid{0.32f, 0.2f, 0.38f, 1},
        horizon{0.98f, 0.56f, 0.26f, 1};
    // A constant -1 counts as inside everywhere and fills the whole canvas.
    r.paint([](Vec2) { return -1.0f; },
            [&](Vec2 p) {
              // The sky reaches its middle colour at y = 180 and the horizon colour at 300. Below
              // that lerp holds the last colour, and the hills cover most of it.
              const float t = p.y / 300.0f;
              return t < 0.6f ? lerp(zenith, mid, t / 0.6f) : lerp(mid, horizon, (t - 0.6f) / 0.4f);
            });
    // A few stars high up.
    for (int i = 0; i < 40; ++i) {
      // Fixed multipliers with fmod scatter the stars the same way on each run. For i = 4, x is
      // 550 - 512 = 38 and y is 240.4 - 170 = 70.4. Stars stay above y = 170.
      const Vec2 s{std::fmod(i * 137.5f, 512.0f), std::fmod(i * 53.3f + i * i * 1.7f, 170.0f)};
      r.paint([=](Vec2 p) { return circle(p, s, 0.9f + (i % 3) * 0.4f); }, Color{1, 1, 0.9f, 0.7f});
    }
    // The halo goes under the sun's disc. At its rim, 70 from the centre, its alpha is down to
    // about 0.03, so no edge shows.
    r.paint(
        [](Vec2 p) {
          return circle(p, {360, 292}, 70);
        },
        [](Vec2 p) {
          const float d = glm::length(p - Vec2(360, 292));
          return Color{1, 0.8f, 0.45f, 0.5f * std::exp(-d * d / (2 * 30.0f * 30.0f))};
        });
    r.paint([](Vec2 p) { return circle(p, {360, 292}, 30); }, Color{1, 0.9f, 0.6f, 1});
    // Painted after the sun, whose lower edge is at 322, so the far hills can hide part of it. The
    // nearer, darker row follows and covers their foot.
    r.paint(
        [](Vec2 p) { return hills(p.x, 300, 28, 0.4f) - p.y; },
        [](Vec2 p) {
          return lerp(Color{0.35f, 0.2f, 0.3f, 1}, Color{0.2f, 0.12f, 0.2f, 1}, (p.y - 270) / 60);
        });
    r.paint([](Vec2 p) { return hills(p.x, 336, 22, 2.1f) - p.y; },
            [](Vec2 p) {
              return lerp(Color{0.14f, 0.09f, 0.13f, 1}, Color{0.05f, 0.04f, 0.06f, 1},
                          (p.y - 320) / 190);
            });
    return r.sprite("menu backdrop");
  });
}

SpritePtr mapPreview(int map) {
  return cached(engine::str("map ", map), [map] {
    constexpr int kW = 320, kH = 180;
    Raster r(kW, kH);
    struct Look {
      Color skyTop, skyLow, ground, far, detail;
    };
    const Look looks[3] = {
        {{0.35f, 0.6f, 0.85f, 1},
         {0.75f, 0.88f, 0.95f, 1},
         {0.22f, 0.42f, 0.18f, 1},
         {0.3f, 0.5f, 0.35f, 1},
         {0.1f, 0.3f, 0.12f, 1}},
        {{0.55f, 0.7f, 0.9f, 1},
         {0.95f, 0.88f, 0.7f, 1},
         {0.82f, 0.66f, 0.4f, 1},
         {0.75f, 0.55f, 0.35f, 1},
         {0.6f, 0.45f, 0.3f, 1}},
        {{0.45f, 0.55f, 0.7f, 1},
         {0.85f, 0.9f, 0.95f, 1},
         {0.9f, 0.93f, 0.97f, 1},
         {0.6f, 0.65f, 0.75f, 1},
         {0.35f, 0.4f, 0.5f, 1}},
    };
    // Clamping keeps the index inside the table; a map above 2 gets the third look, and peaks in
    // the loop below.
    const Look& l = looks[std::clamp(map, 0, 2)];
    r.paint([](Vec2) { return -1.0f; },
            [&](Vec2 p) { return lerp(l.skyTop, l.skyLow, p.y / 110.0f); });
    // Multiplying x by 1.6 squeezes the waves to suit the small picture. The ground painted next
    // starts at y = 118 and hides the foot of the hills.
    r.paint([](Vec2 p) { return hills(p.x * 1.6f, 100, 22, 1.0f) - p.y; }, l.far);
    r.paint([](Vec2 p) { return 118.0f - p.y; },
            [&](Vec2 p) { return lerp(l.ground, l.ground * 0.7f, (p.y - 118) / 62); });
    for (int i = 0; i < 6; ++i) {
      // Uneven steps keep the row from looking regular: x is 24, 85, 128, 189, 232 and 293, while
      // base, the foot of each item, goes 126, 136, 146 and repeats.
      const float x = 24.0f + i * 52.0f + (i % 2) * 9.0f, base = 126.0f + (i % 3) * 10.0f;
      if (map == 0) {  // trees
        r.paint(
            [=](Vec2 p) {
              return convex(p, {{x, base - 46}, {x + 16, base}, {x - 16, base}});
            },
            l.detail);
      } else if (map == 1) {  // houses
        // The centre sits one half-height above base, so the house stands on it. The window comes
        // second to lie on the wall.
        r.paint([=](Vec2 p) { return box(p, {x, base - 14}, {16, 14}, 1); }, l.detail);
        r.paint(
            [=](Vec2 p) {
              return box(p, {x - 5, base - 16}, {4, 4}, 0);
            },
            Color{0.2f, 0.15f, 0.1f, 1});
      } else {  // peaks
        r.paint(
            [=](Vec2 p) {
              return convex(p, {{x, base - 56}, {x + 26, base}, {x - 26, base}});
            },
            l.detail);
        r.paint(
            [=](Vec2 p) {
              // The cap shares the peak's tip and follows its slopes: 19 down, the side is 26 * 19
              // / 56 = 8.8 out, close to the 9 used here.
              return convex(p, {{x, base - 56}, {x + 9, base - 37}, {x - 9, base - 37}});
            },
            Color{1, 1, 1, 1});
      }
    }
    return r.sprite("menu map");
  });
}

}  // namespace scenes::menu_art
