/*
 * Pointer events set the pressed and hovered flags, and applyTint() turns these and the
 * interactable switch into one tint on the target graphic.
 */
#include "platform/gui/ui_selectable.h"

#include "platform/core/game_object.h"

namespace engine {

bool UISelectable::isInteractable() const {
  return interactable && isActiveAndEnabled();
}

UIGraphic* UISelectable::target() const {
  if (UIGraphic* g = targetGraphic.get()) return g;
  return getComponent<UIGraphic>();
}

void UISelectable::onPointerDown(const PointerEventData&) {
  pressed_ = isInteractable();
  applyTint();
}

void UISelectable::onPointerUp(const PointerEventData&) {
  pressed_ = false;
  applyTint();
}

void UISelectable::onPointerEnter(const PointerEventData&) {
  hovered_ = true;
  applyTint();
}

void UISelectable::onPointerExit(const PointerEventData&) {
  hovered_ = false;
  applyTint();
}

void UISelectable::onDisable() {
  // A disabled control gets no up or exit event from the UI pass, so stale flags would still tint
  // it when it is enabled again.
  pressed_ = false;
  hovered_ = false;
}

void UISelectable::applyTint() {
  UIGraphic* g = target();
  if (!g) return;
  // The order is the priority: disabled over pressed over hovered.
  if (!interactable) {
    g->tint = disabledColor;
  } else if (pressed_) {
    g->tint = pressedColor;
  } else if (hovered_) {
    g->tint = highlightedColor;
  } else {
    g->tint = normalColor;
  }
}

}  // namespace engine
