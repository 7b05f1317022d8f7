/*
 * Draws a disc with its label on top, in a square that comes from the touch layout when a
 * placement is set and from GUITexture when not.
 */
#include "platform/touchkit/touch_button.h"

#include <cmath>

#include "platform/core/screen.h"
#include "platform/touchkit/kit_textures.h"

namespace engine {

TouchButton::TouchButton() {
  color = {0.5f, 0.5f, 0.5f, 0.5f};  // the disc as made
}

void TouchButton::awake() {
  // The disc takes its colour from fill once, so a later change of fill does not repaint it.
  if (!texture) texture = makeDiscTexture(128, fill, {1, 1, 1, 0.9f});
}

Rect TouchButton::screenRect() const {
  Vec2 centre;
  float scale = 1;
  if (!placedAt(centre, scale)) return GUITexture::screenRect();
  // The placement can be read here because placedAt() returns false without one.
  const float side = placement->diameter * scale;
  return {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
}

float TouchButton::labelScale() const {
  Vec2 centre;
  float scale = 1;
  return placedAt(centre, scale) ? scale : 1.0f;
}

void TouchButton::draw(DrawList2D& out) const {
  GUITexture::draw(out);
  if (label.empty()) return;
  const FontPtr& font = Font::defaultFont();
  if (!font) return;
  const Rect r = screenRect();
  const float screenHeight = static_cast<float>(Screen::height());
  TextSettings s;
  // Scaled with the disc and rounded to whole pixels: 18 units at scale 1.5 give 27, and a tiny
  // scale still gives 1.
  s.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * labelScale())));
  s.anchor = TextAnchor::MiddleCenter;
  const Rect box{r.x, screenHeight - r.yMax(), r.width, r.height};  // from the top left
  for (const GlyphQuad& g : text_.get(font, label, box, s).glyphs) {
    out.addRect(g.rect, labelColor, g.texture, g.uv);
  }
}

}  // namespace engine
