/*
 * Works out a box's size from its parent chain and writes the matching local x and y into the
 * Transform. Sizes are computed afresh on each call by climbing to a root canvas or a box without
 * a parent box. Positions are stored, so parents must be placed before children, which applyLayout
 * ensures by recursing upward first.
 */
#include "platform/gui/rect_transform.h"

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/gui/canvas.h"

namespace engine {

namespace {
// Looks at the direct parent only: a plain object in between cuts the box off from those above.
RectTransform* parentRect(const Component& c) {
  Transform* parent = c.transform().parent();
  return parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
}
}  // namespace

RectTransform& RectTransform::of(GameObject& object) {
  if (auto* rt = object.getComponent<RectTransform>()) return *rt;
  return *object.addComponent<RectTransform>();
}

Vec2 RectTransform::parentSize() const {
  const RectTransform* parent = parentRect(*this);
  return parent ? parent->size() : Vec2(0);
}

Vec2 RectTransform::size() const {
  // A root canvas is the screen in canvas units, whether or not the UI pass has fitted it yet.
  if (auto* c = gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) {
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           c->computedScale();
  }
  // With a parent 800 wide, anchors 0 and 1 and a sizeDelta of -20, the width is 800 * 1 - 20 =
  // 780.
  return parentSize() * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float value) {
  int i = axis == RectAxis::Horizontal ? 0 : 1;
  sizeDelta[i] = value - parentSize()[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::place() {
  if (auto* c = gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) {
    c->fitToScreen();
    return;
  }
  const RectTransform* parent = parentRect(*this);
  if (!parent) return;  // a box without a parent box keeps its Transform as it is
  Vec3 local = transform().localPosition();
  // Before the first placement there is nothing to compare with, so the Transform's starting
  // position is overwritten and not taken for a move.
  if (placed_ && (local.x != placedAt_.x || local.y != placedAt_.y)) {
    anchoredPosition += Vec2(local.x, local.y) - placedAt_;
  }
  const Vec2 ps = parent->size();
  const Vec2 parentMin = -parent->pivot * ps;
  // In an 800 wide parent with pivot 0.5 the left edge is -400; anchors 0.25 and 0.75 with an own
  // pivot of 0.5 give -400 + 800 * 0.5 = 0.
  const Vec2 reference = parentMin + ps * glm::mix(anchorMin, anchorMax, pivot);
  const Vec2 target = reference + anchoredPosition;
  if (local.x != target.x || local.y != target.y) {
    transform().setLocalPosition({target.x, target.y, local.z});
  }
  placed_ = true;
  placedAt_ = target;
}

void RectTransform::applyLayout() {
  if (RectTransform* parent = parentRect(*this)) parent->applyLayout();
  place();
}

std::array<Vec3, 4> RectTransform::worldCorners() {
  applyLayout();
  Rect r = rect();
  const Mat4& m = transform().localToWorldMatrix();
  auto at = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0, 1)); };
  return {at(r.x, r.y), at(r.x, r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.y)};
}

void RectTransform::getWorldCorners(Vec3 (&corners)[4]) {
  auto c = worldCorners();
  for (int i = 0; i < 4; ++i) corners[i] = c[i];
}

Vec2 RectTransform::worldToScreenPoint(const Vec3& world) {
  return {world.x, world.y};
}

Canvas* RectTransform::canvas() const {
  Canvas* top = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    // The climb doesn't stop at the first hit: each canvas further up replaces it, so the
    // outermost one is returned.
    if (auto* c = t->gameObject().getComponent<Canvas>()) top = c;
  }
  return top;
}

}  // namespace engine
