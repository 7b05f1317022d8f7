// One tappable button as the player sees it on screen: what it is called, what it shows, where.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

enum class ScreenButtonKind {
  Retained,   // a retained-UI button or toggle on a canvas
  Immediate,  // a GUI::button of some component's onGUI
  Touch,      // an on-screen control of the touch kit (a legacy screen element)
};

// "retained", "immediate", "touch".
const char* kindName(ScreenButtonKind kind);

struct ScreenButton {
  ScreenButtonKind kind = ScreenButtonKind::Retained;
  std::string name;   // its object's name (immediate: the object whose onGUI draws it)
  std::string label;  // the text it shows; for a picture button its picture's name
  Rect rect;          // screen pixels from the top left: the box that takes its taps
  // Retained and touch: the button component; immediate: the component that draws it.
  ObjectId component;
  std::uint32_t immediateId = 0;  // immediate: its place in the pass (1 = first button drawn)

  Vec2 centre() const { return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}; }
};

}  // namespace engine
