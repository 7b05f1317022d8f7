// Base of the tappable retained-UI controls: the interactable switch and the tint of the target
// graphic while normal, hovered, pressed or disabled.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/gui/ui_graphic.h"
#include "platform/gui/ui_pointer_handlers.h"

namespace engine {

class UISelectable : public Component,
                     public UIPointerDownHandler,
                     public UIPointerUpHandler,
                     public UIPointerEnterHandler,
                     public UIPointerExitHandler {
 public:
  bool interactable = true;
  Ref<UIGraphic> targetGraphic;  // null: the graphic on the same object
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Interactable, enabled and on an active object.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }

  void onPointerDown(const PointerEventData& data) override;
  void onPointerUp(const PointerEventData& data) override;
  void onPointerEnter(const PointerEventData& data) override;
  void onPointerExit(const PointerEventData& data) override;
  void onDisable() override;

  // Tints the target graphic for the current state; the UI pass calls it before drawing.
  virtual void applyTint();

 protected:
  UIGraphic* target() const;

 private:
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine
