/*
 * Builds layout settings from the element's fields and lays the text out in two ways: measuring
 * makes a fresh layout at pixel scale 1, while drawing uses the screen's scale and the cached
 * layout, then adds one quad per glyph.
 */
#include "platform/gui/ui_text.h"

#include "platform/gui/rect_transform.h"

namespace engine {

UIText::UIText() {
  color = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
}

TextSettings UIText::settings(const Rect& box, float pixelScale, bool wrap) const {
  TextSettings s;
  s.fontSize = fontSize;
  s.fontStyle = fontStyle;
  s.anchor = alignment;
  s.wordWrap = wrap;
  s.lineSpacing = lineSpacing;
  s.pixelScale = pixelScale;
  // Without a box height there is nothing to fit into, so the zero-height boxes used for measuring
  // do not ask for truncation.
  s.truncate = verticalOverflow == VerticalWrapMode::Truncate && box.height > 0;
  return s;
}

TextLayout UIText::layout(const Rect& box, float pixelScale, bool wrap) const {
  FontPtr f = font ? font : Font::defaultFont();
  return layoutText(f.get(), text, box, settings(box, pixelScale, wrap));
}

float UIText::preferredWidth() {
  return layout({}, 1, false).block.width;
}

float UIText::preferredHeight() {
  Rect r = rectTransform().rect();
  return layout({0, 0, r.width, 0}, 1, horizontalOverflow == HorizontalWrapMode::Wrap).block.height;
}

void UIText::draw(const UiDrawContext& context) {
  const Rect r = rectTransform().rect();
  // Laid out y down in a box of the element's size, then flipped into the local y-up box.
  const Rect box{0, 0, r.width, r.height};
  const TextLayout& l =
      drawn_.get(font ? font : Font::defaultFont(), text, box,
                 settings(box, context.pixelScale, horizontalOverflow == HorizontalWrapMode::Wrap));
  const Color c = drawColor();
  for (const GlyphQuad& g : l.glyphs) {
    // In a box with yMax() 100, a glyph from 10 to 30 down starts at local y 70 and reaches up to
    // 90.
    Rect local{r.x + g.rect.x, r.yMax() - g.rect.yMax(), g.rect.width, g.rect.height};
    context.addRect(local, g.uv, g.texture, c);
  }
}

}  // namespace engine
