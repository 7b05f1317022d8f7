/*
 * A tap flips the state and notifies onValueChanged, while the mark graphic's alpha follows the
 * state.
 */
#include "platform/gui/ui_toggle.h"

namespace engine {

void UIToggle::setIsOn(bool on) {
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  onValueChanged.invoke(on);
}

void UIToggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  applyTint();
}

void UIToggle::onPointerClick(const PointerEventData&) {
  if (!isInteractable()) return;
  ++clicks_;
  setIsOn(!isOn_);
}

void UIToggle::applyTint() {
  UISelectable::applyTint();
  // Set after the base tint, which would overwrite this alpha if the mark were also the target
  // graphic.
  if (UIGraphic* mark = graphic.get()) mark->tint.a = isOn_ ? 1.0f : 0.0f;
}

}  // namespace engine
