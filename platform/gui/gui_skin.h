// The default styles of the immediate-mode GUI (used when a call gives no style) and its font.
#pragma once

#include "platform/gui/gui_style.h"

namespace engine {

struct GUISkin {
  FontPtr font;       // null: Font::defaultFont()
  int fontSize = 14;  // pixels, for styles that leave it at 0
  GUIStyle label;
  GUIStyle box;
  GUIStyle button;

  // White text; translucent dark boxes; grey buttons that darken while held.
  static GUISkin makeDefault();
};

}  // namespace engine
