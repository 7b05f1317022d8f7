// Text layout: UTF-8 text to glyph quads inside a box, with line breaks, wrapping and alignment.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/gui/font.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

// Where a text block sits inside its box (or around its point, for a box of size 0).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// How the lines of a block line up with each other.
enum class TextAlignment { Left, Center, Right };

TextAlignment columnOf(TextAnchor anchor);

struct TextSettings {
  int fontSize = 14;  // layout units (pixels before any scaling), 1..256
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor anchor = TextAnchor::UpperLeft;
  std::optional<TextAlignment> lineAlignment;  // default: the anchor's column
  bool wordWrap = false;                       // wrap at the box width (ignored for a width of 0)
  float lineSpacing = 1.0f;                    // multiple of the font's line height
  bool truncate = false;  // drop the lines that don't fit the box's height whole
  // Screen pixels per layout unit: glyphs are rasterised at fontSize x pixelScale so scaled
  // text stays sharp; the quads come back in layout units.
  float pixelScale = 1.0f;

  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

// One glyph to draw, in layout units (y down, like the box).
struct GlyphQuad {
  Rect rect;
  Rect uv;
  TexturePtr texture;
  char32_t codepoint = 0;
  int line = 0;
};

struct TextLine {
  float x = 0;         // left edge of the line's ink box
  float baseline = 0;  // y of the baseline
  float width = 0;     // advance width without trailing spaces
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  std::vector<TextLine> lines;
  Rect block;            // the lines' box: widest line by line count x line height
  float lineHeight = 0;  // layout units
};

// Lays out text inside box. "\n" breaks lines; with wordWrap, lines break at spaces and between
// any two Chinese characters (never before closing punctuation), and a word wider than the box
// breaks between letters. A null font gives an empty layout.
TextLayout layoutText(Font* font, std::string_view utf8, const Rect& box,
                      const TextSettings& settings);
// The same into `out`, reusing its storage: a layout redone into the same record allocates
// nothing once it has held as many glyphs and lines.
void layoutText(Font* font, std::string_view utf8, const Rect& box, const TextSettings& settings,
                TextLayout& out);
// Layouts made so far in this process (tests check that a steady frame makes none).
std::uint64_t textLayoutCount();

}  // namespace engine
