// A retained-UI text inside the element's box: font size, colour, alignment, wrapping.
#pragma once

#include <string>

#include "platform/gui/font.h"
#include "platform/gui/text_layout.h"
#include "platform/gui/text_layout_cache.h"
#include "platform/gui/ui_graphic.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class UIText : public UIGraphic {
 public:
  UIText();

  std::string text;
  FontPtr font;       // null: the default font
  int fontSize = 14;  // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;  // drops lines that don't fit

  // The size the text wants: its widest line unwrapped; its height wrapped at the box width.
  float preferredWidth();
  float preferredHeight();

  void draw(const UiDrawContext& context) override;

 private:
  TextSettings settings(const Rect& box, float pixelScale, bool wrap) const;
  TextLayout layout(const Rect& box, float pixelScale, bool wrap) const;

  CachedTextLayout drawn_;  // the layout draw() uses, kept while nothing changes
};

}  // namespace engine
