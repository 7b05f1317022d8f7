/*
 * Places a text block at its object's screen point; screenRect() and draw() share one cached
 * layout, so the box that touches hit matches the glyphs drawn.
 */
#include "platform/gui/gui_text.h"

#include "platform/core/screen.h"

namespace engine {

const TextLayout& GUIText::layout() const {
  const FontPtr& f = font ? font : Font::defaultFont();
  const float screenHeight = static_cast<float>(Screen::height());
  Vec2 at = anchorPoint() + pixelOffset;
  TextSettings s;
  s.fontSize = fontSize > 0 ? fontSize : kDefaultFontSize;
  s.fontStyle = fontStyle;
  s.anchor = anchor;
  s.lineAlignment = alignment;
  s.lineSpacing = lineSpacing;
  // The anchor point and pixelOffset count y upwards, the layout downwards, hence the flip. The
  // rectangle has no size: it is only the point the block is anchored to.
  return layout_.get(f, text, {at.x, screenHeight - at.y, 0, 0}, s);
}

Rect GUIText::screenRect() const {
  const Rect& block = layout().block;
  const float screenHeight = static_cast<float>(Screen::height());
  return {block.x, screenHeight - block.yMax(), block.width, block.height};
}

void GUIText::draw(DrawList2D& out) const {
  for (const GlyphQuad& g : layout().glyphs) out.addRect(g.rect, color, g.texture, g.uv);
}

}  // namespace engine
