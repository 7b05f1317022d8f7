/*
 * Places a box by one of two layouts, chosen by comparing screen height with width, and again
 * whenever that result changes.
 */
#include "frontend/orientation_layout.h"

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/gui/rect_transform.h"

void placeBox(engine::GameObject& object, const UiPlacement& p) {
  engine::RectTransform& rt = engine::RectTransform::of(object);
  // With both anchors on one point, sizeDelta is the box's full size.
  rt.anchorMin = rt.anchorMax = p.anchor;
  rt.anchoredPosition = p.offset;
  rt.sizeDelta = p.size;
  object.transform().setLocalScale({p.scale, p.scale, 1});
}

bool OrientationLayout::portraitScreen() {
  // A square screen counts as landscape.
  return engine::Screen::height() > engine::Screen::width();
}

void OrientationLayout::update() {
  if (appliedFor_ != (portraitScreen() ? 1 : 0)) apply();
}

void OrientationLayout::apply() {
  const bool tall = portraitScreen();
  appliedFor_ = tall ? 1 : 0;
  placeBox(gameObject(), tall ? portrait : landscape);
}
