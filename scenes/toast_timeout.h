// Hides its object a while after each time it is shown: a toast that confirms something and
// goes away by itself, paused battle or not.
#pragma once

#include "platform/core/component.h"

namespace scenes {

class ToastTimeout : public engine::Component {
 public:
  float seconds = 2.0f;  // real seconds it stays up

  void onEnable() override { shownFor_ = 0; }
  void update() override;

 private:
  float shownFor_ = 0;
};

}  // namespace scenes
