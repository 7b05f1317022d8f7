// The look of an immediate-mode GUI control: backgrounds per state, text settings, padding.
#pragma once

#include <string>

#include "platform/core/mathf.h"
#include "platform/gui/font.h"
#include "platform/gui/text_layout.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

// Pixel margins on the four sides of a rectangle.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  Rect remove(const Rect& r) const {
    return {r.x + left, r.y + top, r.width - left - right, r.height - top - bottom};
  }
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// The background and text colour of one state (normal, hover, active).
struct GUIStyleState {
  TexturePtr background;  // null: no background
  Color textColor{0, 0, 0, 1};
};

enum class TextClipping { Overflow, Clip };

struct GUIStyle {
  std::string name;
  GUIStyleState normal;
  GUIStyleState hover;   // used while the mouse is over a button (when it has a background)
  GUIStyleState active;  // used while a button is held (when it has a background)
  RectOffset border;     // nine-slice margins of the background, pixels of the picture
  RectOffset padding;    // space between the rectangle and its content
  FontPtr font;          // null: the skin's font
  int fontSize = 0;      // pixels; 0: the skin's size
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  TextClipping clipping = TextClipping::Overflow;
};

}  // namespace engine
