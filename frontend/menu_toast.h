// A toast of the menu screens: hides its object a while after each time it is shown.
#pragma once

#include "platform/core/component.h"

class MenuToast : public engine::Component {
 public:
  float seconds = 2.0f;  // unscaled seconds it stays up

  void onEnable() override { shownFor_ = 0; }
  void update() override;

 private:
  float shownFor_ = 0;
};
