/*
 * Turns local y-up rectangles into textured screen quads for the draw list, and gives graphics
 * access to their object's RectTransform.
 */
#include "platform/gui/ui_graphic.h"

#include "platform/core/game_object.h"
#include "platform/gui/rect_transform.h"

namespace engine {

void UiDrawContext::addRect(const Rect& local, const Rect& uv, const TexturePtr& texture,
                            const Color& color) const {
  auto at = [&](float x, float y) {
    Vec4 p = localToScreen * Vec4(x, y, 0, 1);
    return Vec2(p.x, p.y);
  };
  Quad2D q;
  // Corners run top left, top right, bottom right, bottom left, with yMax() as the top; each is
  // transformed by itself, so a rotated element keeps its shape.
  q.corners[0] = at(local.x, local.yMax());
  q.corners[1] = at(local.xMax(), local.yMax());
  q.corners[2] = at(local.xMax(), local.y);
  q.corners[3] = at(local.x, local.y);
  q.setUv(uv);
  q.color = color;
  q.texture = texture;
  out->add(q);
}

void UIGraphic::awake() {
  RectTransform::of(gameObject());
}

RectTransform& UIGraphic::rectTransform() {
  return RectTransform::of(gameObject());
}

}  // namespace engine
