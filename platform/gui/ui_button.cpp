/*
 * Turns a click into an onClick call, ignored while not interactable.
 */
#include "platform/gui/ui_button.h"

namespace engine {

void UIButton::onPointerClick(const PointerEventData&) {
  if (!isInteractable()) return;
  ++clicks_;
  lastReached_ = onClick.invoke();
}

}  // namespace engine
