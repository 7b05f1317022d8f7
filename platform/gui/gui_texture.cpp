/*
 * Places a texture on the screen from its object's scale and a pixel inset, working y up, then
 * queues it as one quad with y down.
 */
#include "platform/gui/gui_texture.h"

#include <algorithm>

#include "platform/core/screen.h"
#include "platform/core/transform.h"

namespace engine {

Rect GUITexture::screenRect() const {
  const Vec2 at = anchorPoint();
  const Vec3 scale = transform().lossyScale();
  const float sw = scale.x * static_cast<float>(Screen::width());
  const float sh = scale.y * static_cast<float>(Screen::height());
  return {at.x - sw * 0.5f + pixelInset.x, at.y - sh * 0.5f + pixelInset.y, sw + pixelInset.width,
          sh + pixelInset.height};
}

void GUITexture::draw(DrawList2D& out) const {
  if (!texture) return;
  Rect r = screenRect();
  if (r.width <= 0 || r.height <= 0) return;
  const float screenHeight = static_cast<float>(Screen::height());
  Color c = glm::clamp(color * 2.0f, Color(0), Color(1));
  // The list counts y downwards: on a 600 high screen a box with y from 100 to 150 starts at 450.
  out.addRect({r.x, screenHeight - r.yMax(), r.width, r.height}, c, texture);
}

}  // namespace engine
