// A legacy screen-space text: placed at the object's position (x, y as screen fractions) plus a
// pixel offset, its block anchored there; hit-tested by touches against the text's box.
#pragma once

#include <string>

#include "platform/gui/font.h"
#include "platform/gui/gui_element.h"
#include "platform/gui/text_layout.h"
#include "platform/gui/text_layout_cache.h"

namespace engine {

class GUIText : public GUIElement {
 public:
  static constexpr int kDefaultFontSize = 16;

  std::string text;
  TextAnchor anchor = TextAnchor::UpperLeft;      // which point of the block sits there
  TextAlignment alignment = TextAlignment::Left;  // lines within the block
  Vec2 pixelOffset{0, 0};                         // pixels, y up
  int fontSize = 0;                               // pixels; 0: kDefaultFontSize
  FontStyle fontStyle = FontStyle::Normal;
  Color color{1, 1, 1, 1};
  FontPtr font;  // null: the default font
  float lineSpacing = 1.0f;

  Rect screenRect() const override;
  void draw(DrawList2D& out) const override;

 private:
  // Pixels from the top left; laid out again only when the text, its settings or its place on
  // the screen change.
  const TextLayout& layout() const;

  mutable CachedTextLayout layout_;
};

}  // namespace engine
