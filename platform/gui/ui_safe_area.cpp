/*
 * Stretches the box over its parent, then shrinks it evenly by the margin, with negative margins
 * taken as zero.
 */
#include "platform/gui/ui_safe_area.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/gui/rect_transform.h"

namespace engine {

void UISafeArea::awake() {
  apply();
}

void UISafeArea::start() {
  apply();
}

void UISafeArea::apply() {
  RectTransform& rt = RectTransform::of(gameObject());
  const float m = std::max(margin, 0.0f);
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = {0, 0};
  // A margin of 16 gives -32, which is 16 off each side of the centred box.
  rt.sizeDelta = {-2 * m, -2 * m};
}

}  // namespace engine
