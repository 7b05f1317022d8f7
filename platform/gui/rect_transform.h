// The box of a retained-UI element, anchored to its parent's box; it places the object's own
// Transform (local x, y) from the anchors, so rotation, scale and hierarchy stay the Transform's.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

class Canvas;
class GameObject;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
 public:
  // Fractions of the parent's box (0,0 its bottom left, 1,1 its top right).
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};       // fraction of the own box that the position refers to
  Vec2 anchoredPosition{0, 0};  // canvas units from the anchors' reference point to the pivot
  Vec2 sizeDelta{100, 100};     // canvas units added to the size the anchors give

  // The object's RectTransform, added when it has none.
  static RectTransform& of(GameObject& object);

  // The own box in local units, y up, relative to the pivot (x, y: its bottom-left corner).
  Rect rect() const;
  Vec2 size() const;
  void setSizeWithCurrentAnchors(RectAxis axis, float size);

  // Bottom-left, top-left, top-right, bottom-right. For an overlay canvas the world is the
  // screen: pixels from the bottom left.
  std::array<Vec3, 4> worldCorners();
  void getWorldCorners(Vec3 (&corners)[4]);
  // Overlay canvases draw the world as it is: the screen point of a world point is its x, y.
  static Vec2 worldToScreenPoint(const Vec3& world);

  // The top canvas above (or on) this object, or null.
  Canvas* canvas() const;
  // Places the object's Transform (and its parents', first) from the anchors. A Transform moved
  // by code since the last placement moves anchoredPosition by as much instead of snapping back.
  void applyLayout();
  // Places this object only; the parent must be placed already (the UI pass goes top down).
  void place();

 private:
  Vec2 parentSize() const;

  bool placed_ = false;
  Vec2 placedAt_{0, 0};
};

}  // namespace engine
