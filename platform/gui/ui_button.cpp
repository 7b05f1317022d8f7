#include "platform/gui/ui_button.h"

namespace engine {

void UIButton::onPointerClick(const PointerEventData&) {
  if (isInteractable()) onClick.invoke();
}

}  // namespace engine
