// A retained-UI button: a tap (press and release on it) calls its click bindings and listeners
// while it is interactable.
#pragma once

#include <cstdint>

#include "platform/gui/ui_event.h"
#include "platform/gui/ui_selectable.h"

namespace engine {

class UIButton : public UISelectable, public UIPointerClickHandler {
 public:
  UIEvent<> onClick;

  // Taps that fired it so far, and how many bindings and listeners the last one reached (0: a
  // dead button).
  std::uint64_t clickCount() const { return clicks_; }
  int lastClickReached() const { return lastReached_; }

  void onPointerClick(const PointerEventData& data) override;

 private:
  std::uint64_t clicks_ = 0;
  int lastReached_ = 0;
};

}  // namespace engine
