// A retained-UI on/off switch: a tap flips it; its mark graphic shows while it is on.
#pragma once

#include <cstdint>

#include "platform/gui/ui_event.h"
#include "platform/gui/ui_selectable.h"

namespace engine {

class UIToggle : public UISelectable, public UIPointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;  // the new state; bindings without an argument receive it
  Ref<UIGraphic> graphic;        // the mark, hidden while off

  bool isOn() const { return isOn_; }
  // Calls onValueChanged when the state changes.
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);

  // Taps that flipped it so far.
  std::uint64_t clickCount() const { return clicks_; }

  void onPointerClick(const PointerEventData& data) override;
  void applyTint() override;

 private:
  bool isOn_ = true;
  std::uint64_t clicks_ = 0;
};

}  // namespace engine
