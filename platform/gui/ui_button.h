// A retained-UI button: a tap (press and release on it) calls its click bindings and listeners
// while it is interactable.
#pragma once

#include "platform/gui/ui_event.h"
#include "platform/gui/ui_selectable.h"

namespace engine {

class UIButton : public UISelectable, public UIPointerClickHandler {
 public:
  UIEvent<> onClick;

  void onPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
