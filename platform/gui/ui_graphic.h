// Base of the retained-UI elements that draw (text, image): colour, tap blocking, the box.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

class RectTransform;

// How one element's local units map to the screen while it draws.
struct UiDrawContext {
  Mat4 localToScreen{1};  // local units (y up) to screen pixels from the top left
  float pixelScale = 1;   // screen pixels per local unit, for sharp text
  DrawList2D* out = nullptr;

  // A local rectangle (y up) as a quad; uv: 0..1 in the picture, (0,0) its top left.
  void addRect(const Rect& local, const Rect& uv, const TexturePtr& texture,
               const Color& color) const;
};

class UIGraphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  // Takes taps (and stops them reaching what lies below), even when fully transparent.
  bool raycastTarget = true;
  // Set by the control that owns the graphic (pressed or disabled tint, a toggle's mark).
  Color tint{1, 1, 1, 1};

  void awake() override;
  RectTransform& rectTransform();
  Color drawColor() const { return color * tint; }

  virtual void draw(const UiDrawContext& context) = 0;
};

}  // namespace engine
