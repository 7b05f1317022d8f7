// A legacy screen-space picture: the object's position (x, y as screen fractions) and scale
// (x, y as screen fractions of size, centred there) plus a pixel inset; hit-tested by touches.
#pragma once

#include "platform/gui/gui_element.h"
#include "platform/render/texture.h"

namespace engine {

class GUITexture : public GUIElement {
 public:
  TexturePtr texture;  // null: nothing drawn (hit tests still work)
  // Doubled when drawn, as legacy GUI textures were: 0.5 grey shows the picture as it is.
  Color color{0.5f, 0.5f, 0.5f, 0.5f};
  // Pixels, y up: x, y move the box from the object's screen point, width, height add to the
  // size the scale gives. With a scale of 0 the inset alone is the box.
  Rect pixelInset{0, 0, 0, 0};

  Rect screenRect() const override;
  void draw(DrawList2D& out) const override;
};

}  // namespace engine
